#include "GuardedClick.h"

#include "BusyState.h"
#include "ReportErrors.h"

#include <QAbstractButton>

#include <memory>
#include <utility>

namespace {

// Marks a click as being handled for the life of the scope.
class THandlingScope {
public:
    explicit THandlingScope(bool& handling) : FHandling(handling) { FHandling = true; }
    ~THandlingScope() { FHandling = false; }
    THandlingScope(const THandlingScope&) = delete;
    THandlingScope& operator=(const THandlingScope&) = delete;

private:
    bool& FHandling;
};

} // namespace

void ConnectGuardedClick(QAbstractButton* button, std::function<void()> handler) {
    // Shared by the copies Qt may make of the slot; outlives the button if a handler frees it.
    auto handling = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handling, handler = std::move(handler)] {
                         if (*handling || IsBusy())
                             return;
                         const THandlingScope scope(*handling);
                         ReportErrors(handler);
                     });
}
