#pragma once

#include <filesystem>

#include "engine/assets/ImageLoader.h"

namespace Engine {

class DrawList;

/// Images decoded by the browser from the same PNG and SVG files the desktop reads. A page decodes
/// asynchronously, so a picture is decoded when a frame first draws it, and that frame waits (is not
/// drawn, and the game's time stops while Waiting) until it is ready; once the first screen is up, the
/// rest are decoded in the background, a few at a time, so later screens find theirs ready.
///
/// | the image is                    | Load                    | its pixels (drawn, or read by the game) |
/// |---------------------------------|-------------------------|-----------------------------------------|
/// | decoded                         | a texture at once       | drawn from the decoded image            |
/// | not yet decoded                 | a texture at once       | a frame that draws it asks for it and waits;
/// read by the game, transparent with a warning | | not decodable by the browser    | a texture |
/// transparent, one error line naming it   | | not an image (bad header, too large) | throws LoadError   | |
///
/// Pixels are made by drawing the decoded image into a 2D canvas at the texture's size (vector art at
/// its design size times `svgScale`, so it stays sharp at the device's pixel ratio) and copying them
/// into the texture, which the game may read (the passenger's photo is cut from its sprite).
class WebImageLoader final : public ImageLoader {
public:
    explicit WebImageLoader(float svgScale = 1);

    LoadedImage Load(const std::filesystem::path& file) override;
    float SvgScale() const { return _svgScale; }

    /// Whether every picture `list` draws is decoded; the missing ones are asked for at once.
    static bool ReadyToDraw(const DrawList& list);
    /// Whether a picture a frame asked for is still being decoded.
    static bool Waiting();
    /// Queues every .png and .svg file under `folder` that has not been asked for yet, decoded while
    /// nothing is waiting.
    static void DecodeInBackground(const std::filesystem::path& folder);

private:
    float _svgScale;
};

}  // namespace Engine
