#pragma once

#include "reports/core/CustomerSelection.h"
#include "reports/core/VehicleSelection.h"

#include <QGroupBox>

#include <functional>
#include <optional>

class QRadioButton;

namespace kv {
class CEditEx;
class CNumericEditEx;
} // namespace kv

namespace kv::reports {

// A range of whole numbers 1 to 999999, from and to (defaults 1 and
// 999999), in a captioned box.
class NumberRangeGroup : public QGroupBox {
    Q_OBJECT
public:
    CNumericEditEx* fromField() const { return m_from; }
    CNumericEditEx* toField() const { return m_to; }
    int from() const;
    int to() const;

protected:
    NumberRangeGroup(const QString& title, const QString& caption, QWidget* parent);
    // The limits of both fields, then the range's own rule; false after
    // the message, the focus on the field to correct.
    bool checkWith(const std::function<std::optional<ReportRefusal>(int from, int to)>& rule);

private:
    CNumericEditEx* m_from;
    CNumericEditEx* m_to;
};

// The pages to print.
class PageRangeGroup final : public NumberRangeGroup {
    Q_OBJECT
public:
    explicit PageRangeGroup(QWidget* parent = nullptr);

    // The range must not end below its start.
    bool check();
};

// Which customers a report takes: code order with a code range, or reading
// order with a range of readings (half-width katakana, 20 bytes each). The
// range of the chosen order is the one open for input.
class CustomerRangeGroup final : public QGroupBox {
    Q_OBJECT
public:
    explicit CustomerRangeGroup(QWidget* parent = nullptr);

    QRadioButton* codeOrderButton() const { return m_codeOrder; }
    QRadioButton* readingOrderButton() const { return m_readingOrder; }
    CNumericEditEx* codeFromField() const { return m_codeFrom; }
    CNumericEditEx* codeToField() const { return m_codeTo; }
    CEditEx* readingFromField() const { return m_readingFrom; }
    CEditEx* readingToField() const { return m_readingTo; }

    CustomerSelection::Order order() const;
    // Whether the order and the range can be changed at all (some outputs
    // take no customers).
    void setChoiceEnabled(bool enabled);
    // The field limits, then the code range and the reading range; false
    // after the message, the focus on the field to correct. The greeting
    // flags are the caller's.
    std::optional<CustomerSelection> checkedSelection();

signals:
    void orderChanged();

private:
    void applyEnabling();

    QRadioButton* m_codeOrder;
    QRadioButton* m_readingOrder;
    CNumericEditEx* m_codeFrom;
    CNumericEditEx* m_codeTo;
    CEditEx* m_readingFrom;
    CEditEx* m_readingTo;
    bool m_choiceEnabled = true;
};

// Which vehicles a report takes by code.
class VehicleRangeGroup final : public NumberRangeGroup {
    Q_OBJECT
public:
    explicit VehicleRangeGroup(QWidget* parent = nullptr);

    // The range must not end below its start.
    std::optional<VehicleSelection> checkedSelection();
};

} // namespace kv::reports
