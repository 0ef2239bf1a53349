#include "games/protocol/model/gameprotocol/ObjectsController.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

#include <algorithm>

namespace velmoria::games::protocol {

ruv::String PositionPair::toString() const {
    return ruv::String(u"PRE: ") + preposition_->name() + u" -> " + objectType_->getTypeName();
}

std::vector<PositionPair>& ObjectsController::entry(const Type& object) {
    for (auto& [type, pairs] : solution_)
        if (type == &object) return pairs;
    solution_.emplace_back(&object, std::vector<PositionPair>{});
    return solution_.back().second;
}

void ObjectsController::addGameObjectTypeToSolution(const Type& object) { entry(object); }

void ObjectsController::addPositionToSolution(const Type& object, const Preposition& preposition,
                                              const TypeObjectDescriptor& reference) {
    entry(object).emplace_back(preposition, reference);
    if (dynamic_cast<const WallType*>(&reference) != nullptr) objectsOnWall_.push_back(&object);
}

void ObjectsController::clearSolution() {
    solution_.clear();
    objectsOnWall_.clear();
}

bool ObjectsController::isObjectOnWall(const Type& object) const {
    // The kimono is drawn hanging whatever the text says.
    if (&object == &gameobjects::GameObjectType::KIMONO) return true;
    return std::find(objectsOnWall_.begin(), objectsOnWall_.end(), &object) != objectsOnWall_.end();
}

const std::vector<PositionPair>* ObjectsController::getPositionDescriptionByGameObjectType(const Type& object) const {
    for (const auto& [type, pairs] : solution_)
        if (type == &object) return &pairs;
    return nullptr;
}

ruv::String ObjectsController::toString() const {
    ruv::String out(u"SOLUTION: \n");
    for (const auto& [type, pairs] : solution_) {
        out = out + u"\t" + type->name() + u"\n";
        for (const PositionPair& p : pairs) out = out + p.toString() + u"\n";
        out = out + u"\n";
    }
    return out;
}

}  // namespace velmoria::games::protocol
