/*
 * Hands out identities from one rising counter that starts at 1; handles use 0 for none.
 */
#include "platform/core/Entity.h"

namespace kh {
namespace {
uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Entity::Entity() : id_(NextId()) {}
Entity::Entity(const Entity&) : std::enable_shared_from_this<Entity>(), id_(NextId()) {}

}  // namespace kh
