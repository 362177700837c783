// The figures that the assembly's screens show: scene actors seen through MCWadm.
// Main thread only.
#pragma once

struct AO;

/// The values of render_chr's `view`; any other leaves the camera where it is.
enum ModelView { kViewCentred, kViewBesideNameGrid };

/// One frame of a class's figure, in the first actor.
void render_chr(int classId, int view);

namespace assembly {

// The 3D objects over and under the class that is pointed at.
inline constexpr int kPointerModel = 192;
inline constexpr int kPedestalModel = 193;

/// Looks at a point at once, from the assembly's usual angle.
void placeCamera(float x, float y, float distance);
void resetCamera();

/// Gives the object a model, hidden at the origin.
void bindMarker(AO& marker, int model);

/// Lets the actor's player be seen through MCWadm.
void attachToCamera(AO& actor);
/// Gives the actor a new player that shows the class.
void loadFigure(AO& actor, int classId);
/// Stands the actor at a point, facing the player, and runs its frame.
void showFigure(AO& actor, float x, float y, float z);
void destroyFigures();

}  // namespace assembly
