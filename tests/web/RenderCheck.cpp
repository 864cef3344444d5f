// A page that draws a fixed scene with the web backend, for the browser test to read back: an SVG
// sprite, a flat rectangle and a Cyrillic label, where the desktop's render test draws them, and a
// two-toned sprite that shows which way up pictures reach the screen. The scene starts at once; its
// first frame waits for the sprites to be decoded, and the page's
// onFirstFrame says when it has been drawn. The page's Module._MoveParts() moves the sprite and the
// rectangle, for the test to see them drawn again where they go and the screen mended where they were.

#include <emscripten/emscripten.h>

#include <memory>

#include "engine/backends/web/BrowserConsoleSink.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebImageLoader.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/support/FixedElement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace {

struct RenderCheck {
    // The page's one run: made first, so everything below lives in it.
    Engine::EngineContext context;
    std::unique_ptr<Engine::WebBackend> backend;
    Engine::Scene scene;
    Engine::InputQueue input;
    std::unique_ptr<Engine::EngineLoop> loop;
    Engine::GameObject* sprite = nullptr;
    Engine::GameObject* rectangle = nullptr;
};

RenderCheck& Check() {
    static RenderCheck check;
    return check;
}

/// The camera shows 100 logical pixels per world unit with the world origin at the screen's centre.
void BuildScene(RenderCheck& check, Engine::ImageLoader& images) {
    Engine::Scene& scene = check.scene;
    using namespace Engine;
    GameObject* cameraObject = scene.CreateObject("Camera");
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = {0.125f, 0.125f, 0.125f, 1};

    // 200x200 design pixels centred at (240, 1460) on the logical screen.
    LoadedImage image = images.Load("/fixtures/RedSquare.svg");
    GameObject* sprite = check.sprite = scene.CreateObject("Sprite");
    sprite->GetTransform().SetLocalPosition({-3, 5, 0});
    sprite->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(image.texture, {0.5f, 0.5f}, 100 * image.pixelsPerDesignPixel);

    // Red above blue, 4 x 4 design pixels drawn 200 x 200 and centred at (840, 1460): upside down
    // would show blue above.
    LoadedImage twoTone = images.Load("/fixtures/TwoTone.svg");
    GameObject* upright = scene.CreateObject("TwoTone");
    upright->GetTransform().SetLocalPosition({3, 5, 0});
    upright->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(twoTone.texture, {0.5f, 0.5f}, 2 * twoTone.pixelsPerDesignPixel);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    check.rectangle = Testing::FixedElement(*canvas, "Rectangle", {600, 200, 300, 200});
    check.rectangle->AddComponent<Image>()->color = {0, 1, 0, 1};
    auto* label = Testing::FixedElement(*canvas, "Label", {0, 800, 1080, 300})->AddComponent<Text>();
    label->text = "Привет, мир";
    label->fontSize = 100;
    label->color = {1, 1, 0, 1};
}

}  // namespace

/// The sprite to (540, 1460) and the rectangle to (100, 200).
extern "C" EMSCRIPTEN_KEEPALIVE void MoveParts() {
    RenderCheck& check = Check();
    check.sprite->GetTransform().SetLocalPosition({0, 5, 0});
    check.rectangle->GetComponent<Engine::RectLayout>()->anchoredPosition = {100, 200};
}

int main() {
    Engine::AddBrowserConsoleSink();
    RenderCheck& check = Check();
    check.backend = std::make_unique<Engine::WebBackend>();
    check.context.Attach(*check.backend);
    BuildScene(check, *check.backend->Images());
    check.loop = std::make_unique<Engine::EngineLoop>(check.scene, check.input);
    check.backend->Run(*check.loop, nullptr);
    return 0;
}
