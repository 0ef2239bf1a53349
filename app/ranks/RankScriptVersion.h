#pragma once
// The version of the rank rule that new game records are stored under. Free of
// includes, so that the storage can name it without depending on the ranks.

namespace velmoria::ranks {

inline constexpr int CURRENT_RANK_SCRIPT_VERSION = 3;

}  // namespace velmoria::ranks
