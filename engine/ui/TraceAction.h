// The input-script step that traces a path, frame by frame at a steady speed, with a finger or the mouse:
//   trace: {points: [[x, y], ...], speed: 400, with: touch}     a list of screen points
//   trace: {spline: [[x, y], ...]}                             cubic Bézier control points (3 per curve + 1)
//   trace: {spline: Path/To/Stroke}                            an object's curve (TracedCurve), as shown
// speed is in screen pixels per second (400 when not given); with is touch (finger 0, the default) or
// pointer (the mouse's left button). The finger goes down at the start, moves every frame and lifts at
// the end.
#pragma once

#include <string>

#include "engine/input/InputScript.h"

namespace engine {

InputScript::Driver TraceStep(const InputStep& step, std::string& error);

}  // namespace engine
