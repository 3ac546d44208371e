#pragma once

#include "reports/core/ClosingPeriod.h"
#include "reports/core/SalesByCategory.h"
#include "reports/ui/ListReportDialog.h"

#include <vector>

class QComboBox;
class QRadioButton;

namespace kv {
class CEditEx;
}

namespace kv::reports {

// 売上分析表: the sales of a period by job category on one page, or every
// ledger row of one category or of the payment entries with their count
// and totals.
class CDPrintUriBun final : public ListReportDialog {
    Q_OBJECT
public:
    static constexpr int kKind = 8;

    explicit CDPrintUriBun(Setup setup);

    QComboBox* categoryList() const { return m_categoryList; }
    QRadioButton* summaryButton() const { return m_summary; }
    QRadioButton* detailButton() const { return m_detail; }
    CEditEx* startField() const { return m_start; }
    CEditEx* endField() const { return m_end; }

protected:
    bool checkFields() override;
    std::unique_ptr<ListReport> makeList() override;

private:
    std::unique_ptr<ListReport> summaryList();
    std::unique_ptr<ListReport> detailList();

    // The job categories in table order, and the entries listed from them.
    std::vector<SalesCategory> m_categories;
    std::vector<SalesCategory> m_entries;
    QComboBox* m_categoryList;
    QRadioButton* m_summary;
    QRadioButton* m_detail;
    CEditEx* m_start;
    CEditEx* m_end;
    ReportPeriod m_period;
};

} // namespace kv::reports
