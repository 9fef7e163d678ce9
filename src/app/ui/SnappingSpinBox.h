#pragma once

#include <QSpinBox>
#include <optional>

namespace redox
{

// A spin edit that takes a typed number outside its limits and brings it to
// the nearer limit when the typing ends ("1" gives the minimum, "9" the
// maximum), where a plain spin edit refuses the key or falls back to the
// previous value without a word.
class SnappingSpinBox : public QSpinBox
{
    Q_OBJECT

  public:
    explicit SnappingSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

  private:
    // The number in input without prefix, suffix and blanks, if it is one.
    std::optional<long long> TypedNumber(const QString &input) const;
};

} // namespace redox
