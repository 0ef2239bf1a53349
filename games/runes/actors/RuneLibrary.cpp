/*
 * Links rune definitions to their pictures: the library is built over pointers to the definition
 * rows, and a path is resolved by the function the images object was given.
 */
#include "games/runes/actors/IRune.h"
#include "games/runes/assets/RuneDefinition.h"
#include "engine/g2d/TextureRegion.h"

namespace velmoria::games::runes {

ruv::Ref<ruv::g2d::TextureRegion> RuneImages::getScreenTextureRegion(const ruv::String& path) const {
    // An empty source throws std::bad_function_call here.
    return source_(path);
}

RuneLibrary makeRuneLibrary(const RuneImages& images) {
    const auto& ROWS = RuneDefinition::ROWS;
    // Listed by hand: a new row reaches the library only once its address is added.
    return RuneLibrary(images, {&ROWS[0], &ROWS[1], &ROWS[2], &ROWS[3], &ROWS[4], &ROWS[5], &ROWS[6], &ROWS[7], &ROWS[8], &ROWS[9], &ROWS[10], &ROWS[11], &ROWS[12], &ROWS[13], &ROWS[14], &ROWS[15], &ROWS[16], &ROWS[17], &ROWS[18], &ROWS[19], &ROWS[20], &ROWS[21], &ROWS[22], &ROWS[23], &ROWS[24], &ROWS[25], &ROWS[26], &ROWS[27], &ROWS[28], &ROWS[29], &ROWS[30], &ROWS[31], &ROWS[32], &ROWS[33], &ROWS[34], &ROWS[35], &ROWS[36], &ROWS[37], &ROWS[38], &ROWS[39], &ROWS[40], &ROWS[41], &ROWS[42], &ROWS[43], &ROWS[44], &ROWS[45], &ROWS[46], &ROWS[47], &ROWS[48]});
}

}  // namespace velmoria::games::runes
