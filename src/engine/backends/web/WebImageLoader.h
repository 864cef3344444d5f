#pragma once

#include <filesystem>

#include "engine/assets/ImageLoader.h"

namespace Engine {

/// Images decoded by the browser from the same PNG and SVG files the desktop reads. A page decodes
/// asynchronously, so pictures are decoded when the game first asks for them and the frames that would
/// show them wait until they are ready (Waiting); once the first screen is up, the rest are decoded in
/// the background, a few at a time, so later screens find theirs ready.
///
/// | the image is                    | Load                    | its pixels (drawn, or read by the game) |
/// |---------------------------------|-------------------------|-----------------------------------------|
/// | decoded                         | a texture at once       | drawn from the decoded image            |
/// | not yet decoded                 | a texture; decoding starts, Waiting() is true until it ends | as above, once decoded |
/// | not decodable by the browser    | a texture               | transparent, one error line naming it   |
/// | not an image (bad header, too large) | throws LoadError   |                                         |
///
/// Pixels are made by drawing the decoded image into a 2D canvas at the texture's size (vector art at
/// its design size times `svgScale`, so it stays sharp at the device's pixel ratio) and copying them
/// into the texture, which the game may read (the passenger's photo is cut from its sprite).
class WebImageLoader final : public ImageLoader {
public:
    explicit WebImageLoader(float svgScale = 1);

    LoadedImage Load(const std::filesystem::path& file) override;
    float SvgScale() const { return _svgScale; }

    /// Whether a picture the game has asked for is still being decoded: a frame drawn now would miss it.
    static bool Waiting();
    /// Queues every .png and .svg file under `folder` that has not been asked for yet, decoded while
    /// nothing is waiting.
    static void DecodeInBackground(const std::filesystem::path& folder);

private:
    float _svgScale;
};

}  // namespace Engine
