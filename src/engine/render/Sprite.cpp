/*
 * Ties a rectangle of a texture to a pivot and a scale, and refuses bad values at construction.
 * The constructor's checks are what let UvRect divide by the texture's size and WorldSize by the
 * pixels per unit without testing them again.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect textureRect, Vector2 pivot, float pixelsPerUnit,
               std::string name)
    : _texture(std::move(texture)),
      _rect(textureRect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit),
      _name(std::move(name)) {
    if (!_texture)
        throw std::invalid_argument("Sprite '" + _name + "' has no texture");
    // Each comparison is false for NaN, so a rectangle holding one is refused as well.
    bool inside = _rect.x >= 0 && _rect.y >= 0 && _rect.width > 0 && _rect.height > 0 &&
                  _rect.XMax() <= static_cast<float>(_texture->Width()) &&
                  _rect.YMax() <= static_cast<float>(_texture->Height());
    if (!inside)
        throw std::invalid_argument("Sprite '" + _name + "': its rectangle leaves the texture");
    if (!(_pixelsPerUnit > 0))
        throw std::invalid_argument("Sprite '" + _name + "': pixels per unit must be positive");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
    // Checked before the constructor does so, because the texture's size is read on the next step.
    if (!texture)
        throw std::invalid_argument("Sprite '" + name + "' has no texture");
    Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

Rect Sprite::UvRect() const {
    auto width = static_cast<float>(_texture->Width());
    auto height = static_cast<float>(_texture->Height());
    // A region 64 pixels wide starting at x 128 in a texture 256 wide gets x 0.5 and width 0.25.
    return {_rect.x / width, _rect.y / height, _rect.width / width, _rect.height / height};
}

}  // namespace Engine
