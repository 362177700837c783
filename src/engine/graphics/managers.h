// Starting and stopping the graphics managers, in the order in which they depend on each other.
#pragma once

struct GLFWwindow;

/// The window's context must be current and GLEW started.
void createGraphicsManagers(GLFWwindow* window);

/// Everything but the device, which lives until the process ends.
void releaseGraphicsManagers();
