#pragma once
// The product's application object as the launcher and the whole-game tests set it up:
// the loader as login, the office as the initial screen, the menus, and the real
// storage, loaders, pack check and synchronisation (ProductServices). Registers the
// product's modules first.

namespace velmoria::app {
class Velmoria;
}

namespace velmoria::product {

// The screens' exit question (a warning yes/no dialog) and its size.
inline constexpr const char16_t* EXIT_QUESTION_NAME = u"screen exit question";
inline constexpr float QUESTION_WIDTH = 400, QUESTION_HEIGHT = 300;

void configureApplication(app::Velmoria& app);

}  // namespace velmoria::product
