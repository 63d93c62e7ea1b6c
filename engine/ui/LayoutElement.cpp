/*
 * Exposes the layout hints to reflection; the layout group reads them from each child while
 * arranging.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflect.h"

namespace engine {

void LayoutElement::Register(Registry& r) {
    r.Component<LayoutElement>("LayoutElement")
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

}  // namespace engine
