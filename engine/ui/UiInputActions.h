// The input-script steps that drive the UI in headless runs:
//   click: Path/To/Button                      pointer down over the object's centre, up the next frame
//   drag: {object: Path/To/Tile, to: Path/To/Slot}   press on the object, move over a few frames, release
//                                                     over the target; a scene object (pressed at its
//                                                     screen point through the main camera, so on its
//                                                     collider) may go to another object or to a screen
//                                                     point, to: [x, y]
//   hold: {object: Path/To/Button, seconds: 2}  pointer down on the object, up after the seconds (real time)
//   tap: Path/To/Object                        pointer down at the object's screen point through the main
//                                              camera (presses its collider), up the next frame
//   testButton: "Label"                        clicks an immediate-mode test button shown last frame
//   trace: {points: ..., spline: ..., speed: ..., with: ...}   follows a path (TraceAction.h)
#pragma once

namespace engine {

class World;

/// Adds the steps to the world's input script and sets up the world's UI. Call before loading a script.
void RegisterUiInputActions(World& world);

}  // namespace engine
