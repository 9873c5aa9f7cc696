// Results of modal windows and message dialogs, numbered as the callers expect.
#pragma once

namespace Dialogs {
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrAll = 8;
constexpr int mrNoToAll = 9;
constexpr int mrYesToAll = 10;
}  // namespace Dialogs

// The same constants without the namespace, for window code (button and form results).
using Dialogs::mrNone;
using Dialogs::mrOk;
using Dialogs::mrCancel;
using Dialogs::mrAbort;
using Dialogs::mrRetry;
using Dialogs::mrIgnore;
using Dialogs::mrYes;
using Dialogs::mrNo;
using Dialogs::mrAll;
using Dialogs::mrNoToAll;
using Dialogs::mrYesToAll;
