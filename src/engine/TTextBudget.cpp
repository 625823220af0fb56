/*
 * Poll restarts the count between caller queries; ThrowLimit reports the limit in whole megabytes
 * (FLimit >> 20, rounded down).
 */
#include "TTextBudget.h"

void TTextBudget::Poll() {
    FSincePoll = 0;
    if (FKeepGoing && !FKeepGoing())
        throw TConversionCancelled();
}

void TTextBudget::ThrowLimit() const {
    throw TTextLimitError("it produces more than " + std::to_string(FLimit >> 20) +
                          " MB of text; it is not compared");
}
