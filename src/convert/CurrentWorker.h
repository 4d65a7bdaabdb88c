#pragma once

#include "convert/CurrentJob.h"
#include "progress/ProgressProtocol.h"

#include <functional>

namespace quillory {

// The worker of Current, on the job alone:
// 1. With the alignment on, the scan's page mask is drawn and the request set to align the scan to it; with the
//    masks on and a book in Source, the page's mask for the pic is drawn.
// 2. The encoder makes the pic. A scan that does not match its page asks Continue, which encodes it as without the
//    alignment, or Stop. The manifests follow the pic; the warnings are shown in one message.
// 3. With a book in Source that can be read, the page as Insert in DjVu will make it (CurrentPage.h). Steps 1 to 3
//    are the count's one unit.
// 4. The result is shown, which closes the dialog (closeWithResult); on success the page (else, or when it cannot
//    be made, the pic) is opened in the viewer.
// On failure: the encoder's message is shown, the pic of an earlier run stays, nothing is opened.
// On Cancel: the encoder is ended at once (it leaves no file), a step without a stop (a mask, the page) ends
// first; no message, nothing opened, and a pic made before the press stays with its manifests.
// Returns the result (kRunSucceeded, kRunFailed, kRunStopped), which `onResult` gets before it is shown.
int CurrentWorker(const CurrentJob& job, ProgressWorkerSide& progress, const std::function<void(int)>& onResult = {});

}  // namespace quillory
