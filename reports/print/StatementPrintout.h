#pragma once

#include "data/settings/ShopDetails.h"
#include "print/PagePainter.h"
#include "reports/core/BillingStatement.h"

#include <QDate>
#include <QFont>

#include <memory>
#include <vector>

namespace kv::print {
class PageCanvas;
}

namespace kv::reports {

// Who issues the statements and when.
struct StatementIssuer {
    data::ShopDetails shop;
    // With a number the statement carries it and forms, with the delivery
    // notes it names, the qualified invoice; without one it is a plain
    // statement.
    QString registrationNumber;
    // The consumption tax rate in hundredths of a percent (1000 = 10 %).
    int taxRate = 1000;
    QDate issueDate;
};

// A customer's billing statement on A4 portrait: the shop with its
// registration number top right, the billing customer top left, the title
// with the period, the closing and the issue date, the summary row, one
// line a ledger row of the period, and on the last page the per-rate
// totals; "n / N" at the foot when it takes more than one page.
class StatementPrintout final : public print::PagePainter {
public:
    static constexpr int kPaperWidth = 2100;
    static constexpr int kPaperHeight = 2970;
    static constexpr int kLeft = 150;
    static constexpr int kRight = 1950;
    static constexpr int kRowHeight = 50;
    // The lines' room: from under the column titles to kBodyBottom, the
    // first page's below the summary, the next pages' below a short head.
    static constexpr int kFirstBodyTop = 1000;
    static constexpr int kNextBodyTop = 450;
    static constexpr int kBodyBottom = 2500;
    static constexpr int kFirstPageRows = (kBodyBottom - kFirstBodyTop) / kRowHeight;
    static constexpr int kNextPageRows = (kBodyBottom - kNextBodyTop) / kRowHeight;

    StatementPrintout(BillingStatement statement, StatementIssuer issuer);

    print::PageLayout layout() const override;
    int pageCount() const override;
    void paintPage(int page, QPainter& painter) override;

    const BillingStatement& statement() const { return m_statement; }
    bool isQualifiedInvoice() const { return !m_issuer.registrationNumber.isEmpty(); }

private:
    void shopBlock(print::PageCanvas& canvas);
    void recipient(print::PageCanvas& canvas);
    void titleBlock(print::PageCanvas& canvas);
    void summary(print::PageCanvas& canvas);
    void lineTable(print::PageCanvas& canvas, int top, int first, int count);
    void rateTotals(print::PageCanvas& canvas);

    BillingStatement m_statement;
    StatementIssuer m_issuer;
    QFont m_text;
    QFont m_small;
    QFont m_name;
    QFont m_title;
};

// The statements of one run, one after the other, each from its own first
// page.
class StatementRunPrintout final : public print::PagePainter {
public:
    explicit StatementRunPrintout(std::vector<std::unique_ptr<StatementPrintout>> statements);

    print::PageLayout layout() const override;
    int pageCount() const override;
    void paintPage(int page, QPainter& painter) override;

    const std::vector<std::unique_ptr<StatementPrintout>>& statements() const { return m_statements; }

private:
    std::vector<std::unique_ptr<StatementPrintout>> m_statements;
};

} // namespace kv::reports
