#pragma once

#include "engine/scene/Component.h"

namespace BaseModule::Localization {

/// Marks a button whose label is localized (by a LocalizedText on the label); it has no behaviour.
class LocalizedButton : public Engine::Component {
    ENGINE_COMPONENT(LocalizedButton)
};

}  // namespace BaseModule::Localization
