/*
 * Works out the backpack file's path in Awake, and Delete passes it to SaveWipe.
 */
#include "settings/DeleteAll.h"

#include "inventory/SaveLoadInventory.h"
#include "needs/SaveWipe.h"
#include "platform/storage/Files.h"

namespace kh {

void DeleteAll::Awake() { savePath = Files::PathInData(SaveLoadInventory::kFileName); }

void DeleteAll::Delete() { SaveWipe::StartNewGame(GetWorld(), savePath); }

}  // namespace kh
