// The yardstick for start-up: the least that any game does before its first frame.
#include <AL/alut.h>
#include <GLFW/glfw3.h>

int main() {
  if (!glfwInit()) return 1;
  GLFWwindow* window = glfwCreateWindow(960, 544, "bare window", nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  alutInit(nullptr, nullptr);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glfwSwapBuffers(window);
  glFinish();
  alutExit();
  glfwTerminate();
}
