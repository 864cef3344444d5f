#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A sprite stretched over the element's rectangle, tinted by the colour; without a sprite, a filled
/// rectangle of the colour. A `Filled` image shows only the left `fillAmount` (0 to 1) of itself,
/// cut, not squeezed: the way progress bars fill. (`imageType`, since files use "type" for the
/// component's own type.)
class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    enum class Type : int32_t { Simple, Filled };

    void Draw(DrawList& list, Rect rect) const override;

    std::shared_ptr<Sprite> sprite;
    Type imageType = Type::Simple;
    float fillAmount = 1;

protected:
    void VisitFields(FieldVisitor& visitor);
};

inline constexpr EnumName kImageTypeNames[] = {{"Simple", 0}, {"Filled", 1}};
static_assert(NamesEveryEnumerator<Image::Type>(kImageTypeNames),
              "kImageTypeNames must name each Image::Type in value order");

template <>
struct EnumNames<Image::Type> {
    static constexpr std::span<const EnumName> names = kImageTypeNames;
};

}  // namespace Engine
