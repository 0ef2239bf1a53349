#pragma once
// The ranks screens as a module of the product: the hall of fame's class and handler,
// and the rank animations the game framework asks for (made on the calling thread,
// which must be the main thread).

namespace velmoria::ranks {

void registerRanksModule();

}  // namespace velmoria::ranks
