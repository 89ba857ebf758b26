// Every dialogue document goes through the loader and the validator; a document the
// loader takes has every answer pointing at a node that exists or ending the dialogue.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/Log.h"
#include "quests/DialogData.h"
#include "quests/DialogValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kh::Log::SetQuiet(true);
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    kh::DialogValidator::Result checked = kh::DialogValidator::Check(xml, "fuzz.xml");
    auto dialog = kh::DialogData::Load(xml, "fuzz.xml");
    if (dialog.has_value() != checked.usable && size <= kh::DialogData::kMaxDocumentBytes) std::abort();
    if (!dialog) return 0;
    kh::DialogValidator::CheckVillager(*dialog, "fuzz.xml", "Quest", 1);
    kh::DialogValidator::CheckVillager(*dialog, "fuzz.xml", "", 0);
    return 0;
}
