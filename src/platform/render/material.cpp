/*
 * Stores surface settings in maps by property name, and repeats the base colour, base map and its
 * offset in plain members that the setters keep equal to the map entries.
 */
#include "platform/render/material.hpp"

namespace tz::quarn::platform {

void Material::setColor(const std::string& property, const Color& color) {
    colors_[property] = color;
    if (property == kBaseColor) baseColor_ = color;
}

Color Material::color(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{} : it->second;
}

void Material::setTexture(const std::string& property, std::string texture) {
    // Copied before the move below, which may leave `texture` empty.
    if (property == kBaseMap) baseMap_ = texture;
    textures_[property].texture = std::move(texture);
}

const std::string& Material::texture(const std::string& property) const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string kNone;
    auto it = textures_.find(property);
    return it == textures_.end() ? kNone : it->second.texture;
}

void Material::setTextureOffset(const std::string& property, const Vec2& offset) {
    // Creates the slot when absent, so hasTexture() turns true even though the texture's name is
    // still empty.
    textures_[property].offset = offset;
    if (property == kBaseMap) baseMapOffset_ = offset;
}

Vec2 Material::textureOffset(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vec2(0.0f, 0.0f) : it->second.offset;
}

void Material::setTextureScale(const std::string& property, const Vec2& scale) { textures_[property].scale = scale; }

Vec2 Material::textureScale(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vec2(1.0f, 1.0f) : it->second.scale;
}

}  // namespace tz::quarn::platform
