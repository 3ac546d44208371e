#include "reports/print/StatementPrintout.h"

#include "print/PageCanvas.h"
#include "print/PrintFont.h"
#include "reports/print/TextFit.h"
#include "slips/core/InvoiceAmounts.h"
#include "slips/core/SlipPrintTexts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace kv::reports {

namespace {

using print::PageCanvas;

constexpr int kPadding = 15;

QRectF box(double x1, double x2, double y1, double y2)
{
    return PageCanvas::box(x1, x2, y1, y2);
}

QString grouped(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString yen(qint64 value)
{
    return QStringLiteral("¥") + grouped(value);
}

QString day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// The lines' columns, left to right.
struct Column {
    int x1;
    int x2;
    const char* caption;
    Qt::Alignment align;
};
constexpr Column kColumns[] = {
    {150, 390, "日付", Qt::AlignHCenter},   {390, 570, "伝票番号", Qt::AlignHCenter},
    {570, 1200, "内容", Qt::AlignLeft},     {1200, 1450, "金額", Qt::AlignRight},
    {1450, 1700, "消費税", Qt::AlignRight}, {1700, 1950, "ご入金", Qt::AlignRight},
};

QRectF padded(const Column& c, int y1, int y2)
{
    return box(c.x1 + kPadding, c.x2 - kPadding, y1, y2);
}

} // namespace

StatementPrintout::StatementPrintout(BillingStatement statement, StatementIssuer issuer)
    : m_statement(std::move(statement))
    , m_issuer(std::move(issuer))
    , m_text(print::PrintFont{print::PrintFont::kGothic, 34, 0, false}.toQFont())
    , m_small(print::PrintFont{print::PrintFont::kGothic, 28, 0, false}.toQFont())
    , m_name(print::PrintFont{print::PrintFont::kGothic, 46, 0, true}.toQFont())
    , m_title(print::PrintFont{print::PrintFont::kGothic, 90, 0, true}.toQFont())
{
}

print::PageLayout StatementPrintout::layout() const
{
    print::PageLayout layout;
    layout.paper = QPageSize::A4;
    layout.orientation = QPageLayout::Portrait;
    layout.colour = false;
    layout.jobName = QStringLiteral("請求書：%1").arg(m_statement.customer.code, 6, 10, QLatin1Char('0'));
    return layout;
}

int StatementPrintout::pageCount() const
{
    const int beyond = std::max(0, int(m_statement.lines.size()) - kFirstPageRows);
    return 1 + (beyond + kNextPageRows - 1) / kNextPageRows;
}

void StatementPrintout::paintPage(int page, QPainter& painter)
{
    if (page < 1 || page > pageCount())
        return;
    PageCanvas canvas(painter);
    canvas.setTextColour(Qt::black);
    const int count = int(m_statement.lines.size());
    if (page == 1) {
        shopBlock(canvas);
        recipient(canvas);
        titleBlock(canvas);
        summary(canvas);
        lineTable(canvas, kFirstBodyTop, 0, std::min(count, kFirstPageRows));
    } else {
        // A short head, so that a loose page is still known.
        canvas.setFont(m_name);
        canvas.text(box(kLeft, 1000, 150, 230), QStringLiteral("請求書（続き）"));
        canvas.setFont(m_text);
        canvas.text(box(1000, kRight, 150, 230),
                    m_statement.customer.name + u'　' + slips::SlipPrintTexts::honorific(m_statement.recipient.m_Sama)
                        + QStringLiteral("　締切日 ")
                        + day(m_statement.period.last),
                    Qt::AlignRight);
        const int first = kFirstPageRows + (page - 2) * kNextPageRows;
        lineTable(canvas, kNextBodyTop, first, std::min(count - first, kNextPageRows));
    }
    if (page == pageCount())
        rateTotals(canvas);
    if (pageCount() > 1) {
        canvas.setFont(m_small);
        canvas.text(box(kLeft, kRight, 2860, 2910), QStringLiteral("%1 / %2").arg(page).arg(pageCount()),
                    Qt::AlignHCenter);
    }
}

void StatementPrintout::shopBlock(PageCanvas& canvas)
{
    const data::ShopDetails& shop = m_issuer.shop;
    const auto at = [&](int y1, int y2, const QString& text) {
        canvas.text(box(1150, kRight, y1, y2), text, Qt::AlignRight);
    };
    canvas.setFont(m_name);
    at(150, 220, shop.shopName);
    canvas.setFont(m_text);
    int y = 230;
    for (const QString& line : {shop.address1, shop.address2}) {
        if (line.isEmpty())
            continue;
        at(y, y + 40, line);
        y += 40;
    }
    QString tel = QStringLiteral("TEL ") + shop.telephone1;
    if (!shop.telephone2.isEmpty())
        tel += QStringLiteral("  ") + shop.telephone2;
    at(y, y + 40, tel);
    if (isQualifiedInvoice())
        at(y + 40, y + 80, QStringLiteral("登録番号 ") + m_issuer.registrationNumber);
}

void StatementPrintout::recipient(PageCanvas& canvas)
{
    const data::KokRow& c = m_statement.recipient;
    const auto at = [&](int y1, int y2, const QString& text) { canvas.text(box(kLeft, 1100, y1, y2), text); };
    canvas.setFont(m_text);
    const QString post = slips::SlipPrintTexts::postalCode(c.m_Post);
    if (!post.isEmpty())
        at(170, 210, QStringLiteral("〒") + post);
    at(220, 260, c.m_UserJyu1);
    at(260, 300, c.m_UserJyu2);
    const QString name = m_statement.customer.name.isEmpty() ? c.m_UserName1 : m_statement.customer.name;
    canvas.setFont(m_name);
    const QFontMetricsF metrics(m_name, canvas.painter().device());
    const QString honorific = slips::SlipPrintTexts::honorific(c.m_Sama);
    at(320, 400, cutToWidth(name, 820, metrics) + (honorific.isEmpty() ? QString() : u'　' + honorific));
    canvas.painter().drawLine(QLineF(kLeft, 405, 1100, 405));
    canvas.setFont(m_small);
    at(415, 455, QString::asprintf("(%06d)", m_statement.customer.code));
}

void StatementPrintout::titleBlock(PageCanvas& canvas)
{
    canvas.setFont(m_title);
    canvas.text(box(kLeft, kRight, 490, 600), QStringLiteral("請求書"), Qt::AlignHCenter);
    if (m_statement.corrected && isQualifiedInvoice()) {
        canvas.setFont(m_text);
        canvas.text(box(1200, 1500, 490, 600), QStringLiteral("（修正）"));
    }
    canvas.setFont(m_text);
    const ReportPeriod& p = m_statement.period;
    canvas.text(box(kLeft, 1050, 630, 680), QStringLiteral("対象期間 ") + day(p.first) + QStringLiteral("～") + day(p.last));
    canvas.text(box(1050, 1500, 630, 680), QStringLiteral("締切日 ") + day(p.last));
    canvas.text(box(1500, kRight, 630, 680), QStringLiteral("発行日 ") + day(m_issuer.issueDate), Qt::AlignRight);
}

void StatementPrintout::summary(PageCanvas& canvas)
{
    const BillingStatement& s = m_statement;
    const std::pair<const char*, qint64> cells[] = {
        {"前回請求額", s.figures.carryOver}, {"ご入金額", s.figures.receipts},
        {"繰越額", s.carried()},             {"今回お買上額", s.purchases()},
        {"消費税", s.totals.tax},            {"今回請求額", s.figures.billingAmount},
    };
    constexpr int kTop = 720;
    constexpr int kHead = 780;
    constexpr int kBottom = 870;
    constexpr int kWidth = (kRight - kLeft) / 6;
    const QPen thin = PageCanvas::pen(Qt::black, PageCanvas::kThin);
    canvas.fill(box(kLeft, kRight, kTop, kHead), QColor(230, 230, 230));
    canvas.line(kLeft, kHead, kRight, kHead, thin);
    for (int i = 0; i < 6; ++i) {
        const int x1 = kLeft + i * kWidth;
        if (i > 0)
            canvas.line(x1, kTop, x1, kBottom, thin);
        canvas.setFont(m_small);
        canvas.text(box(x1, x1 + kWidth, kTop, kHead), QString::fromUtf8(cells[i].first), Qt::AlignHCenter);
        canvas.setFont(i == 5 ? m_name : m_text);
        canvas.text(box(x1 + kPadding, x1 + kWidth - kPadding, kHead, kBottom), grouped(cells[i].second),
                    Qt::AlignRight);
    }
    canvas.frame(box(kLeft, kRight, kTop, kBottom), PageCanvas::pen(Qt::black, PageCanvas::kThick));
}

void StatementPrintout::lineTable(PageCanvas& canvas, int top, int first, int count)
{
    const int head = top - 60;
    const QPen thin = PageCanvas::pen(Qt::black, PageCanvas::kThin);
    canvas.fill(box(kLeft, kRight, head, top), QColor(230, 230, 230));
    canvas.setFont(m_small);
    for (const Column& c : kColumns)
        canvas.text(box(c.x1, c.x2, head, top), QString::fromUtf8(c.caption), Qt::AlignHCenter);
    canvas.setFont(m_text);
    const QFontMetricsF metrics(m_text, canvas.painter().device());
    int y = top;
    for (int i = first; i < first + count; ++i) {
        const StatementLine& line = m_statement.lines[size_t(i)];
        const bool sale = line.amount != 0 || line.tax != 0 || line.received == 0;
        const QString cells[] = {
            day(line.date),
            line.slipNumber != 0 ? QString::asprintf("%06d", line.slipNumber) : QString(),
            line.text,
            sale ? grouped(line.amount) : QString(),
            sale ? grouped(line.tax) : QString(),
            line.received != 0 ? grouped(line.received) : QString(),
        };
        for (size_t c = 0; c < std::size(kColumns); ++c) {
            const QRectF cell = padded(kColumns[c], y, y + kRowHeight);
            canvas.text(cell, cutToWidth(cells[c], cell.width(), metrics), kColumns[c].align);
        }
        y += kRowHeight;
        canvas.line(kLeft, y, kRight, y, thin);
    }
    for (const Column& c : kColumns) {
        if (c.x1 != kLeft)
            canvas.line(c.x1, head, c.x1, std::max(y, top), thin);
    }
    canvas.frame(box(kLeft, kRight, head, std::max(y, top)), PageCanvas::pen(Qt::black, PageCanvas::kThick));
}

void StatementPrintout::rateTotals(PageCanvas& canvas)
{
    constexpr int kTop = 2560;
    canvas.setFont(m_text);
    if (!m_issuer.shop.bankAccount.isEmpty())
        canvas.text(box(kLeft, 950, kTop, kTop + 50), QStringLiteral("振込先 ") + m_issuer.shop.bankAccount);
    // The qualified invoice's figures; a shop that issues none does not
    // print them, as its delivery notes do not.
    if (!isQualifiedInvoice())
        return;
    const slips::InvoiceAmounts& t = m_statement.totals;
    int y = kTop;
    const auto row = [&](const QString& label, qint64 value, const QString& taxLabel = {}, qint64 tax = 0) {
        canvas.text(box(1000, 1290, y, y + 50), label);
        canvas.text(box(1290, 1560, y, y + 50), yen(value), Qt::AlignRight);
        if (!taxLabel.isEmpty()) {
            canvas.text(box(1590, 1720, y, y + 50), taxLabel);
            canvas.text(box(1720, kRight - kPadding, y, y + 50), yen(tax), Qt::AlignRight);
        }
        y += 60;
    };
    if (t.taxable != 0 || t.tax != 0)
        row(slips::InvoiceAmounts::rateText(m_issuer.taxRate) + QStringLiteral("対象"), t.taxable,
            QStringLiteral("消費税"), t.tax);
    if (t.nonTaxable != 0)
        row(QStringLiteral("非課税"), t.nonTaxable);
    if (t.outOfScope != 0)
        row(QStringLiteral("不課税"), t.outOfScope);
    if (y > kTop)
        canvas.frame(box(980, kRight, kTop - 10, y), PageCanvas::pen(Qt::black, PageCanvas::kThin));
}

StatementRunPrintout::StatementRunPrintout(std::vector<std::unique_ptr<StatementPrintout>> statements)
    : m_statements(std::move(statements))
{
}

print::PageLayout StatementRunPrintout::layout() const
{
    if (m_statements.empty())
        return {};
    print::PageLayout layout = m_statements.front()->layout();
    layout.jobName = QStringLiteral("請求書");
    return layout;
}

int StatementRunPrintout::pageCount() const
{
    int pages = 0;
    for (const auto& statement : m_statements)
        pages += statement->pageCount();
    return pages;
}

void StatementRunPrintout::paintPage(int page, QPainter& painter)
{
    for (const auto& statement : m_statements) {
        if (page <= statement->pageCount()) {
            statement->paintPage(page, painter);
            return;
        }
        page -= statement->pageCount();
    }
}

} // namespace kv::reports
