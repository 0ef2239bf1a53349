#pragma once
// The global holder of the running application and its services. Written on the
// main thread during launch, before the listener's create; read from any thread
// afterwards. The application owns the services: these are plain pointers.

namespace ruv::backend {

class Application;
class Graphics;
class Audio;
class Input;
class Files;
class Net;
class GL20;
class GL30;

struct Ruv {
    static Application* app;
    static Graphics* graphics;
    static Audio* audio;
    static Input* input;
    static Files* files;
    static Net* net;
    // gl and gl20 always hold the same object; gl30 is null unless OpenGL ES 3.0 runs.
    static GL20* gl;
    static GL20* gl20;
    static GL30* gl30;

    // Empties every field (tests that launch several applications).
    static void clear();
};

}  // namespace ruv::backend
