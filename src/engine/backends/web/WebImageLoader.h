#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/assets/ImageLoader.h"

namespace Engine {

/// Images decoded by the browser from the same PNG and SVG files the desktop reads. Decoding in a
/// page only finishes later, so every image file is decoded once before the game starts (Prepare);
/// Load then draws the decoded image into a 2D canvas at the size it will be drawn (vector art at
/// its design size times `svgScale`, so it stays sharp at the device's pixel ratio) and copies the
/// pixels into the texture, which the game may read (the passenger's photo is cut from its sprite).
class WebImageLoader final : public ImageLoader {
public:
    explicit WebImageLoader(float svgScale = 1);

    /// Starts decoding every .png and .svg file under `folder`; `ready` runs once all are done, with
    /// the number that could not be decoded (each is reported by name when loaded).
    void Prepare(const std::filesystem::path& folder, std::function<void(int failed)> ready);

    LoadedImage Load(const std::filesystem::path& file) override;
    float SvgScale() const { return _svgScale; }

    /// Called by the page once decoding ends.
    static void FinishPreparing(int failed);

private:
    float _svgScale;
};

}  // namespace Engine
