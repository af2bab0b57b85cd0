#pragma once
// Surface settings by property name ("_BaseColor", "_BaseMap"...). A Material is a value:
// every renderer holds its own copies, so setting a colour on one renderer never shows on
// another that was made from the same template.
#include <map>
#include <string>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

// The properties the renderer draws with: the surface colour, and the palette (with the
// offset that picks its band) a surface takes its colour band from.
inline constexpr const char* kBaseColor = "_BaseColor";
inline constexpr const char* kBaseMap = "_BaseMap";

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Colour properties. An absent one reads as opaque white.
    void setColor(const std::string& property, const Color& color);
    Color color(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }

    // Texture properties: the texture's name, and the offset and scale of its coordinates.
    // An absent texture reads as "" with offset (0, 0) and scale (1, 1).
    void setTexture(const std::string& property, std::string texture);
    const std::string& texture(const std::string& property) const;
    void setTextureOffset(const std::string& property, const Vec2& offset);
    Vec2 textureOffset(const std::string& property) const;
    void setTextureScale(const std::string& property, const Vec2& scale);
    Vec2 textureScale(const std::string& property) const;
    bool hasTexture(const std::string& property) const { return textures_.count(property) != 0; }

    // Whether any property of this name was set or authored.
    bool hasProperty(const std::string& property) const { return hasColor(property) || hasTexture(property); }

    // What the renderer reads of every object each frame, at no lookup by name: color(kBaseColor),
    // texture(kBaseMap) and textureOffset(kBaseMap).
    const Color& baseColor() const { return baseColor_; }
    const std::string& baseMap() const { return baseMap_; }
    const Vec2& baseMapOffset() const { return baseMapOffset_; }

    friend bool operator==(const Material&, const Material&) = default;

private:
    struct TextureSlot {
        std::string texture;
        Vec2 offset{0.0f, 0.0f};
        Vec2 scale{1.0f, 1.0f};
        friend bool operator==(const TextureSlot&, const TextureSlot&) = default;
    };
    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, TextureSlot> textures_;
    // Copies of the renderer's properties in the maps above, kept by the setters.
    Color baseColor_{};
    std::string baseMap_;
    Vec2 baseMapOffset_{0.0f, 0.0f};
};

}  // namespace tz::quarn::platform
