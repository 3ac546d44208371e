#include "reports/ui/CDPrintUriBun.h"

#include "common/MessageGateway.h"
#include "controls/CEditEx.h"
#include "data/document/CCarMaintenanceDoc.h"
#include "reports/core/SalesAnalysis.h"
#include "reports/core/SalesAnalysisTables.h"
#include "reports/ui/ReportFields.h"
#include "reports/ui/ReportRangeGroups.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv::reports {

CDPrintUriBun::CDPrintUriBun(Setup setup)
    : ListReportDialog(std::move(setup), kKind, QStringLiteral("売上分析表"))
    , m_categoryList(new QComboBox(this))
    , m_summary(new QRadioButton(QStringLiteral("集計"), this))
    , m_detail(new QRadioButton(QStringLiteral("明細"), this))
    , m_start(ReportFields::dateField(this, ReportFields::dateText(QDate::currentDate())))
    , m_end(ReportFields::dateField(this, ReportFields::dateText(QDate::currentDate())))
{
    if (document()) {
        QString error;
        const auto all = SalesByCategory::loadCategories(document()->store().mainConnection(), &error);
        if (all)
            m_categories = *all;
        else
            showMessage(error);
    }
    m_entries = SalesAnalysis::entries(m_categories);
    for (const SalesCategory& entry : m_entries)
        m_categoryList->addItem(entry.name);
    m_categoryList->setCurrentIndex(0);

    // The category is that of a detail; the summary lists them all.
    m_summary->setChecked(true);
    m_categoryList->setEnabled(false);
    connect(m_detail, &QRadioButton::toggled, m_categoryList, &QWidget::setEnabled);

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_summary);
    choices->addWidget(m_detail);
    auto* span = new QHBoxLayout;
    span->addWidget(m_start);
    span->addWidget(new QLabel(QStringLiteral("～"), this));
    span->addWidget(m_end);
    auto* form = new QFormLayout;
    form->addRow(choices);
    form->addRow(QStringLiteral("入庫区分"), m_categoryList);
    form->addRow(QStringLiteral("対象期間"), span);
    fieldsLayout()->addLayout(form);
}

bool CDPrintUriBun::checkFields()
{
    const auto period = ReportFields::checkedSpan(m_start, m_end);
    if (!period || !pageRange()->check())
        return false;
    m_period = *period;
    return true;
}

std::unique_ptr<ListReport> CDPrintUriBun::makeList()
{
    return m_detail->isChecked() ? detailList() : summaryList();
}

std::unique_ptr<ListReport> CDPrintUriBun::summaryList()
{
    const SalesAnalysisSummary summary = SalesAnalysisSummary::build(document()->store(), m_categories, m_period);
    if (!summary.ok) {
        showMessage(summary.message);
        return nullptr;
    }
    auto list = std::make_unique<ListReport>();
    list->table = SalesAnalysisTables::summary(summary, m_period);
    // Every slot and the grand totals on the one page.
    list->rowsPerPage = SalesFigures::kSlots + 1;
    list->totalsTakeARow = true;
    return list;
}

std::unique_ptr<ListReport> CDPrintUriBun::detailList()
{
    const int index = m_categoryList->currentIndex();
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    SalesAnalysisDetail detail = SalesAnalysisDetail::build(document()->store(), m_entries[size_t(index)], m_period);
    if (!detail.ok) {
        showMessage(detail.message);
        return nullptr;
    }
    auto list = std::make_unique<ListReport>();
    list->table = SalesAnalysisTables::detail(std::move(detail), m_period);
    // 19 rows a page, the totals' row counted on the last.
    list->rowsPerPage = SalesAnalysisDetail::kRowsPerPage;
    list->totalsTakeARow = true;
    return list;
}

} // namespace kv::reports
