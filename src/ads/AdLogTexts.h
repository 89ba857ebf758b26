#pragma once
// The log lines both advert controllers write, word for word.
#include <string>

#include "platform/services/AdTypes.h"

namespace kh::AdLogTexts {

inline constexpr const char* kNotLoaded = "Реклама не загружена";
inline constexpr const char* kDismissed = "Реклама была закрыта";
inline constexpr const char* kClicked = "На объявление было нажато";
inline constexpr const char* kShown = "Реклама была показана";

// The unit id arrives redacted from the provider, so the line is safe to log.
std::string FailedToLoad(const AdFailedToLoad& failure);
std::string FailedToShow(const AdFailure& failure);
// The raw impression data only goes to the log in debug builds: it describes the
// player's session to the advert network and is of no use in a shipped log.
std::string Impression(const ImpressionData& data);

}  // namespace kh::AdLogTexts
