/*
 * Times 3,000 separate drawTex calls against bench::referenceFrame, which draws as many quads in
 * one call.
 */
#include <GLFW/glfw3.h>

#include "engine/graphics/primitives.h"
#include "engine/graphics/textures/texture.h"
#include "measure.h"
#include "support/devices/gl_fixture.h"

namespace {

using Graphics = test::GlFixture;

TEST_F(Graphics, DrawObjects) {
  std::vector<std::uint32_t> texels(64 * 64, 0xC0808080);
  const auto texture = g_pGraTexMgr->createTex(texels.data(), 64, 64, TEX_FMT_BGRA, false, "grey");
  // The texels belong to the local vector, so the texture must not take them for its own.
  texture->resource->pixelsNotOwned = true;
  texture->resource->setTexFilter(TEX_FILTER_LINEAR);
  // Without this the swap could wait for the screen, and the wait would be timed.
  glfwSwapInterval(0);

  const double frame = bench::millisecondsPerCall([&] {
    beginFrame();
    for (int quad = 0; quad < bench::kReferenceQuads; ++quad) {
      const auto [x, y] = bench::referenceQuad(quad);
      // Corner and size are half of the reference quad's: 12 × 7 for 24 × 14.
      CGraDraw::drawTex(texture, x / 2.0f, y / 2.0f, 0, 12, 7, 0xFFFFFFFF, CGraDraw::ABM_ALPHA);
    }
    endFrame();
    glfwSwapBuffers(window());
  });
  bench::report("3,000 draw objects / reference frame", frame, bench::referenceFrame(), 1.2);
}

}  // namespace
