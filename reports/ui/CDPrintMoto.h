#pragma once

#include "reports/ui/LedgerReportDialog.h"

namespace kv::reports {

// 元帳: the ledger of the customers of a range for a closing date or a
// period, each customer's rows with the balance after them.
class CDPrintMoto final : public LedgerReportDialog {
    Q_OBJECT
public:
    static constexpr int kKind = 4;

    explicit CDPrintMoto(Setup setup);

protected:
    std::unique_ptr<ListReport> makeList() override;
};

} // namespace kv::reports
