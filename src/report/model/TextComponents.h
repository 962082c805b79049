#pragma once
// Components that print text: a fixed caption (Label, Memo), a field of the current row (DBText,
// DBMemo) and a system variable (date, time, page number, "page N of M"). Text sits at the top of
// its box with the given horizontal alignment; with word wrap it breaks into lines, and with
// stretch the box grows to hold every line (each line may go to the next page on its own).

#include "report/model/Component.h"
#include "report/model/Style.h"

namespace report {

// What a text may read when it prints: the row of its pipeline (the report's, or the subreport's
// being printed) and the moment the print began, for dates and times.
struct TextSource {
    const DataPipeline* pipeline = nullptr;
    double printDateTime = 0; // days since 1899-12-30, time as the fraction
};

class TextComponent : public Component {
public:
    using Component::Component;

    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font)
    {
        font_ = font;
        layoutCache = {};
    }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment) { alignment_ = alignment; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    bool stretches() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

    // The text for the current row. A text that prints page numbers holds "%1" for the page and
    // "%2" for the page count, filled in once the pages are numbered.
    virtual QString text(const TextSource& source) const = 0;
    virtual bool printsPageNumber() const { return false; }
    virtual bool printsPageCount() const { return false; }

private:
    FontSpec font_;
    TextAlign alignment_ = TextAlign::Left;
    bool wordWrap_ = false;
    bool stretch_ = false;
};

class Label : public TextComponent {
public:
    explicit Label(QString name, QString caption = {});
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    QString text(const TextSource& source) const override;

private:
    QString caption_;
};

// A label whose lines wrap and stretch the box.
class Memo : public Label {
public:
    explicit Memo(QString name, QString text = {});
};

class DBText : public TextComponent {
public:
    DBText(QString name, QString fieldName);

    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& fieldName) { fieldName_ = fieldName; }
    // Number format such as "#,0.00;-#,0.00"; empty prints numbers in general form.
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    // The pipeline to read; by default the one of the report (or subreport) that prints the band.
    void setPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }

    void validate(const DataPipeline* pipeline) const override;
    QString text(const TextSource& source) const override;

private:
    int resolve(const DataPipeline* pipeline) const; // field index; throws for an unknown field

    QString fieldName_;
    QString displayFormat_;
    DataPipeline* pipeline_ = nullptr;
    mutable const DataPipeline* resolvedFor_ = nullptr;
    mutable QString resolvedName_;
    mutable int resolvedIndex_ = -1;
};

// A field whose text wraps and stretches the box.
class DBMemo : public DBText {
public:
    DBMemo(QString name, QString fieldName);
};

class SystemVariable : public TextComponent {
public:
    enum Kind { Date, Time, DateTime, PageNumber, PageCount, PageNofM };
    SystemVariable(QString name, Kind kind);

    Kind kind() const { return kind_; }
    // The text of PageNofM, with %1 for the page number and %2 for the page count.
    void setPageTemplate(const QString& text) { pageTemplate_ = text; }
    const QString& pageTemplate() const { return pageTemplate_; }

    QString text(const TextSource& source) const override;
    bool printsPageNumber() const override { return kind_ == PageNumber || kind_ == PageNofM; }
    bool printsPageCount() const override { return kind_ == PageCount || kind_ == PageNofM; }

private:
    Kind kind_;
    QString pageTemplate_ = QStringLiteral("Página %1 de %2");
};

} // namespace report
