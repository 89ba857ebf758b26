/*
 * Builds advert log lines by joining fixed Russian wording with the failure or impression details
 * passed in.
 */
#include "ads/AdLogTexts.h"

#include "platform/util/Format.h"

namespace kh::AdLogTexts {

std::string FailedToLoad(const AdFailedToLoad& failure) {
    return "Рекламу " + failure.adUnitId + " не удалась загрузить. Причина: " + failure.message;
}

std::string FailedToShow(const AdFailure& failure) {
    return Format("Неудалось показать рекламу: {0}", failure.ToString());
}

std::string Impression(const ImpressionData& data) {
    // With NDEBUG defined the line ends after this prefix, and data goes unread.
    std::string line = "Обработать полученное событие Impression с данными:  ";
#ifndef NDEBUG
    line += data.rawData;
#else
    (void)data;
#endif
    return line;
}

}  // namespace kh::AdLogTexts
