// The layout pass of a canvas: the canvas takes the screen's size, then each active UI object, parents
// before children, brings its transform in step with its rectangle and each layout group places its
// children.
#pragma once

namespace engine {

class UILayer;

void LayOutCanvas(UILayer& canvas);

}  // namespace engine
