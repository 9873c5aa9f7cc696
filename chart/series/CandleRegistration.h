// Start-up and shut-down of the candle unit: the candle, volume and Darvas series and the
// ADX, ATR, RSI and compression functions on the "Financial" page, and the class references
// the financial functions use.
#pragma once

namespace duz {

void RegisterDuzCandleUnit();
void UnRegisterDuzCandleUnit();

}  // namespace duz
