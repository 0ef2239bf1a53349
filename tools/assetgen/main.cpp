// velmoria_assetgen --out DIR --checksum-source FILE [--cache DIR] [--no-sounds]
//                   [--reuse DIR --code FILE...]
// Writes DIR/bundle (the application bundle with its packs) and the source that
// carries the packs' checksums into the application. With --reuse, the textures,
// atlases and fonts whose recipes did not change since the last run are taken from
// DIR; every --code file (the libraries the drawing code is in, the faces) is part of
// each recipe.
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/Reuse.h"

#include "app/shell/BuildConstants.h"
#include "product/manifest/AllManifests.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

using namespace velmoria;

// The generator makes the checksums, so it cannot link the source it writes (a
// cycle); the loader code it uses never reads the setting.
const char16_t* const velmoria::shell::VelmoriaBuildConfig::ASSETS_CHECKSUM = u"";

namespace {

std::filesystem::path defaultCache() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "velmoria-assetgen";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "velmoria-assetgen";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::Options options;
    options.soundCache = defaultCache();
    std::filesystem::path checksumSource;
    std::vector<std::filesystem::path> code;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--out") options.out = next();
        else if (a == "--checksum-source") checksumSource = next();
        else if (a == "--cache") options.soundCache = next();
        else if (a == "--no-sounds") options.sounds = false;
        else if (a == "--reuse") options.reuse = next();
        else if (a == "--code") code.emplace_back(next());
        else {
            std::cerr << "usage: velmoria_assetgen --out DIR --checksum-source FILE [--cache DIR] [--no-sounds] "
                         "[--reuse DIR --code FILE...]\n";
            return 2;
        }
    }
    if (options.out.empty()) {
        std::cerr << "velmoria_assetgen: --out is required\n";
        return 2;
    }
    if (!options.reuse.empty() && code.empty()) {
        std::cerr << "velmoria_assetgen: --reuse needs the --code its pictures are made by\n";
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        if (!options.reuse.empty()) options.code = assetgen::codeDigest(code);
        const auto registry = manifest::allManifests();
        const auto result = assetgen::generate(registry.collect(), options);
        const std::string setting = assetgen::assetsChecksumSetting(result.checksums);
        if (!checksumSource.empty()) {
            const std::string source =
                "// Made by velmoria_assetgen: the folder checksums of the generated packs.\n"
                "#include \"app/shell/BuildConstants.h\"\n\n"
                "namespace velmoria::shell {\n"
                "const char16_t* const VelmoriaBuildConfig::ASSETS_CHECKSUM = u\"" + setting + "\";\n"
                "}  // namespace velmoria::shell\n";
            // Rewritten only when it changes, so the application relinks only then.
            std::string old;
            try {
                old = assetgen::readFile(checksumSource);
            } catch (const std::exception&) {
            }
            if (old != source) assetgen::writeFile(checksumSource, source);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "velmoria_assetgen: " << setting << "; " << result.glyphs << " glyphs per font; sounds made "
                  << result.soundsMade << ", cached " << result.soundsCached << "; pictures made " << result.picturesMade
                  << ", cached " << result.picturesCached << "; textures, atlases and fonts kept " << result.reused << ", made "
                  << result.remade << "; " << seconds << " s\n";
        for (const auto& [ll, pack] : result.packs)
            std::cout << "  " << pack.filename().string() << " " << std::filesystem::file_size(pack) << " bytes\n";
    } catch (const std::exception& e) {
        std::cerr << "velmoria_assetgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
