// Tests of quorval-cli report: the sections on their pages, the title and
// the page numbers, the assessment report's rows, totals and next steps, and
// the reports it refuses.
#include "Catalogue.h"
#include "CliTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

// Runs the report subcommand and checks the PDFs it writes: the order and page orientation of the
// sections, the document title, the page numbers, the assessment section's rows, totals, footer
// and next steps, and the commands it refuses. The checks read the PDF through pdf(), which gives
// its words with their page and box, its page sizes, its title and its joined text. Several tests
// build a scorecard with ScorecardLines and choose, write it, and compute the expected rows from
// the variant's Catalogue, so the expected text follows the catalogue's points and wording rather
// than fixed figures.
class TestCliReport final : public CliTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void report_data();
    void report();
    void reportFailures_data();
    void reportFailures();
    void reportTitleAndPageNumbers_data();
    void reportTitleAndPageNumbers();
    void assessmentPointsAboveTheMaximum_data();
    void assessmentPointsAboveTheMaximum();
    void assessmentReport();
    void assessmentNextStepsByGain();
};

void TestCliReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    writeSharedScorecards();
    // The FIFO for the named-pipe row; it must be made successfully.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.pdf"))).constData(), 0600), 0);
}

void TestCliReport::report_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");

    // With no --dpi option the tool uses its default resolution.
    QTest::newRow("big file at the default 600 dpi") << "good.sc" << QStringList();
    QTest::newRow("stale file at 150 dpi") << "stale.sc" << QStringList{"--dpi", "150"};
    QTest::newRow("small file at 300 dpi") << "small.sc" << QStringList{"--dpi", "300"};
}

void TestCliReport::report()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);

    // Each section alone, then all three: they must follow one another, each
    // on new pages, the summary on landscape pages and the others portrait.
    const QStringList sections{"indicators", "summary", "breakdown", "all"};
    for (const QString &section : sections) {
        // Names such as good.sc-summary.pdf, which the page checks below rebuild.
        const QString output = file + QLatin1Char('-') + section + QStringLiteral(".pdf");
        const Run result =
            run(QStringList{"report", file, "--section", section, "-o", output} + options);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray());
        QFile written(path(output));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Each output must start with the PDF signature.
        QCOMPARE(written.read(4), QByteArray("%PDF"));
    }

    // The files are written everywhere; only reading their pages needs the text tools.
    SKIP_WITHOUT_PDFTOTEXT();
    QList<QSizeF> expected;
    // The three sections alone, in order; "all" must hold their pages in that same order.
    for (const QString &section : sections.mid(0, 3)) {
        const QList<QSizeF> pages = pdf(file + '-' + section + ".pdf").pageSizes;
        QVERIFY2(!pages.isEmpty(), qPrintable(section));
        for (const QSizeF &page : pages) {
            // Only the summary's pages may be wider than they are tall.
            const bool landscape = page.width() > page.height();
            QCOMPARE(landscape, section == QLatin1String("summary"));
        }
        expected += pages;
    }
    // Equal page lists mean "all" is the three sections in a row, each starting on a new page.
    QCOMPARE(pdf(file + "-all.pdf").pageSizes, expected);
}

void TestCliReport::reportFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("firstError");

    QTest::newRow("refused file")
        << QStringList{"report", "bad.sc", "--section", "all", "-o", "bad.pdf"} << 1
        << QByteArray("bad.sc: line 15: ''x'' is not a valid integer value");
    // A missing section is a usage error, exit code 2, and the message lists every section.
    QTest::newRow("no section") << QStringList{"report", "good.sc", "-o", "nosection.pdf"} << 2
                                << QByteArray("quorval-cli report: no section given (--section "
                                              "indicators|summary|breakdown|assessment|all)");
    QTest::newRow("unknown section")
        << QStringList{"report", "good.sc", "--section", "cover", "-o", "cover.pdf"} << 2
        << QByteArray("quorval-cli report: unknown section 'cover': use indicators, summary, "
                      "breakdown, assessment or all");
    // The resolution must be a whole number from 72 to 4800, so a word is refused, and so is 0
    // below.
    QTest::newRow("resolution not a number")
        << QStringList{"report", "good.sc", "--section", "all", "--dpi", "high", "-o", "high.pdf"}
        << 2
        << QByteArray("quorval-cli report: the resolution must be a whole number from 72 to 4800, "
                      "not 'high'");
    QTest::newRow("resolution zero")
        << QStringList{"report", "good.sc", "--section", "all", "--dpi", "0", "-o", "zero.pdf"} << 2
        << QByteArray("quorval-cli report: the resolution must be a whole number from 72 to 4800, "
                      "not '0'");
    QTest::newRow("no output") << QStringList{"report", "good.sc", "--section", "all"} << 2
                               << QByteArray("quorval-cli report: no output file given (-o OUT)");
    QTest::newRow("onto a named pipe")
        << QStringList{"report", "good.sc", "--section", "summary", "-o", "pipe.pdf"} << 1
        << QByteArray("pipe.pdf: it is not a regular file");
}

void TestCliReport::reportFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, firstError);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err.split('\n').first(), firstError);
    // Nothing is written; a pipe that was there stays a pipe.
    const QString output = arguments.value(arguments.indexOf(QStringLiteral("-o")) + 1);
    if (output == QLatin1String("pipe.pdf"))
        QVERIFY(!QFileInfo(path(output)).isFile());
    else if (arguments.contains(QStringLiteral("-o")))
        QVERIFY(!QFile::exists(path(output)));
}

void TestCliReport::reportTitleAndPageNumbers_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("title");

    QTest::newRow("one section") << "summary"
                                 << "Exampleton 2009/10 - Summary";
    QTest::newRow("all three sections") << "all"
                                        << "Exampleton 2009/10 - Indicators, Summary, Breakdown";
    QTest::newRow("the whole assessment") << "assessment"
                                          << "Exampleton 2009/10 - Assessment";
}

// The PDF is titled after the provider, the year and what it holds, and its
// pages are numbered through, whatever sections it holds.
void TestCliReport::reportTitleAndPageNumbers()
{
    QFETCH(QString, section);
    QFETCH(QString, title);
    SKIP_WITHOUT_PDFTOTEXT();

    // One output per section, such as titled-all.pdf.
    const QString output = QStringLiteral("titled-%1.pdf").arg(section);
    const Run result = run({"report", "good.sc", "--section", section, "-o", output});
    QCOMPARE(result.exitCode, 0);

    const PdfText read = pdf(output);
    // An empty failure means the PDF was read.
    QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure));
    QCOMPARE(read.title, title);

    const QList<PdfWord> &words = read.words;
    QList<int> numbers;
    // A page number is the positive whole number right after a "Page" word on the same page.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i].text == QLatin1String("Page") && words[i + 1].page == words[i].page &&
            words[i + 1].text.toInt() > 0)
            numbers.append(words[i + 1].text.toInt());
    }
    QVERIFY(!numbers.isEmpty());
    QList<int> through;
    // Expects exactly 1 up to the last page, in order, so each page must carry one number and no
    // page may be skipped.
    for (int page = 1; page <= words.last().page; ++page)
        through.append(page);
    QCOMPARE(numbers, through);
}

void TestCliReport::assessmentPointsAboveTheMaximum_data()
{
    // 1 picks item 13's option worth 4, and 2 the one worth 3.
    QTest::addColumn<int>("item13Option"); // the others all have their best option
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("item13Points");
    QTest::addColumn<QString>("totalRow");
    QTest::addColumn<QString>("comparisonNote");

    // With every other item at its best, item 13 at 4 gives a total of 101. The extra point is
    // marked with an asterisk in the row and in the total, and explained in a note.
    QTest::newRow("item 13 at 4, above its maximum of 3")
        << 1 << "Total: 101 of 100 points (item 13 counts 1 point above its maximum)"
        << "4 / 3*"
        << "Total 101 / 100* * Item 13 counts 1 point above its maximum; the points count "
           "as chosen."
        << "In the earlier assessment, item 13 counts 1 point above its maximum. In the later "
           "assessment, item 13 counts 1 point above its maximum.";
    // At its maximum item 13 has no mark, so a blank follows the points, and the comparison has no
    // note.
    QTest::newRow("item 13 at its maximum") << 2 << "Total: 100 of 100 points"
                                            << "3 / 3 "
                                            << "Total 100 / 100 " << QString();
}

// The small scorecard's item 13 offers 4 points at a maximum of 3. The
// assessment report shows such points and counts them as chosen, marks them
// and says why the total passes its maximum, and offers no next step to an
// item at or above its maximum; the comparison report says the same.
void TestCliReport::assessmentPointsAboveTheMaximum()
{
    QFETCH(int, item13Option);
    QFETCH(QString, total);
    QFETCH(QString, item13Points);
    QFETCH(QString, totalRow);
    QFETCH(QString, comparisonNote);
    SKIP_WITHOUT_PDFTOTEXT();

    const Catalogue &catalogue = smallMunicipalityCatalogue();
    ScorecardLines file = ScorecardLines::small();
    // Each item gets its first option except item 13; the points come from the catalogue, so the
    // file matches the catalogue.
    for (int item = 1; item <= 22; ++item) {
        const int option = item == 13 ? item13Option : 1;
        file.choose(item, option,
                    catalogue.items[std::size_t(item - 1)].options[std::size_t(option - 1)].points);
    }
    write(QStringLiteral("above.sc"), file.bytes());
    const QString output = QStringLiteral("above-%1.pdf").arg(item13Option);
    const Run result = run({"report", "above.sc", "--section", "assessment", "-o", output});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QString text = pdf(output).joined();

    // The trailing blank keeps the total from matching the start of a longer text.
    QVERIFY2(text.contains(total + QLatin1Char(' ')), qPrintable(text));
    const QString item13 = QStringLiteral(" 13 Pressure Management");
    const qsizetype row = text.indexOf(item13);
    QVERIFY(row > 0);
    // Item 13's points must appear within 400 characters after its row begins.
    QVERIFY2(text.mid(row, 400).contains(QLatin1Char(' ') + item13Points),
             qPrintable(text.mid(row, 400)));
    QVERIFY2(text.contains(totalRow), qPrintable(text));
    const QString steps = text.mid(text.indexOf(QStringLiteral("Next steps")));
    QVERIFY2(steps.contains(QStringLiteral("Every answered item has its maximum.")),
             qPrintable(steps));
    QVERIFY(!steps.contains(item13));

    // The comparison report says the same of each assessment.
    const QString comparison = QStringLiteral("compare-%1.pdf").arg(item13Option);
    // A file compared with itself, so both the earlier and later assessments carry the note.
    QCOMPARE(run({"compare", "above.sc", "above.sc", "-o", comparison}).exitCode, 0);
    const QString compared = pdf(comparison).joined();
    QVERIFY2(comparisonNote.isEmpty() ? !compared.contains(QStringLiteral("above its maximum"))
                                      : compared.contains(comparisonNote),
             qPrintable(compared.left(800)));
}

void TestCliReport::assessmentReport()
{
    SKIP_WITHOUT_PDFTOTEXT();
    // Every item answered but 4, 8 and 23; item 6 with its worst option (an
    // answer worth 0); item 5 with a comment far longer than a page.
    ScorecardLines file = ScorecardLines::big();
    for (int item = 1; item <= 25; ++item) {
        // The options cycle with the item: item 1 gets 2, item 2 gets 3, item 3 gets 4 and item 5
        // gets 2. The points passed here are 0, yet the expected points below are taken from the
        // catalogue.
        if (item != 4 && item != 8 && item != 23)
            file.choose(item, item == 6 ? 5 : 1 + item % 4, 0);
    }
    QList<QByteArray> sentences;
    for (int i = 1; i <= 120; ++i)
        sentences.append("Sentence " + QByteArray::number(i) + " of the long remark on billing.");
    // Index 4 is item 5's comment, 120 sentences long.
    file.comments[4] = sentences.join(' ');
    write(QStringLiteral("assess.sc"), file.bytes());

    const Run result =
        run({"report", "assess.sc", "--section", "assessment", "-o", "assessment.pdf"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const PdfText read = pdf(QStringLiteral("assessment.pdf"));
    const QList<PdfWord> &words = read.words;
    const QString text = read.joined();

    // The unanswered items are listed in order, followed by a blank.
    QVERIFY(text.contains(QStringLiteral("Not answered: 4, 8, 23 ")));
    QVERIFY(text.contains(QStringLiteral("Assessor: A. N. Assessor Telephone: 012 345 6789 "
                                         "Fax: E-mail: assessor@example.org")));
    const Catalogue &catalogue = bigMunicipalityCatalogue();
    int total = 0;
    for (int item = 1; item <= 25; ++item) {
        const CatalogueItem &entry = catalogue.items[std::size_t(item - 1)];
        const bool answered = item != 4 && item != 8 && item != 23;
        const int option = item == 6 ? 5 : 1 + item % 4;
        // An expected row is the item, its trimmed description, the chosen answer or "No answer",
        // and its points out of 4.
        const QString answer =
            answered ? QString::fromLatin1(entry.options[std::size_t(option - 1)].text)
                     : QStringLiteral("No answer");
        const int points = answered ? entry.options[std::size_t(option - 1)].points : 0;
        total += points;
        const QString row = QStringLiteral("%1 %2 %3 %4 / 4")
                                .arg(item)
                                .arg(QLatin1String(entry.description).trimmed(), answer)
                                .arg(points);
        QVERIFY2(text.contains(row), qPrintable(row));
    }
    // The total is the sum of the catalogue points of the answered items.
    QVERIFY(text.contains(QStringLiteral("Total: %1 of 100 points").arg(total)));

    // Nothing crosses the footer rule, 0.75 inch above the bottom of the
    // page; the long remark goes on over the page break.
    const double footerRule = (11.69 - 0.75) * 72.0;
    int firstPage = 0;
    int lastPage = 0;
    for (const PdfWord &word : words) {
        // Each word must lie wholly above the rule, with half a point of slack, or wholly below it
        // in the footer.
        QVERIFY2(word.box.bottom() <= footerRule + 0.5 || word.box.top() >= footerRule,
                 qPrintable(QStringLiteral("page %1: '%2' from %3 to %4")
                                .arg(word.page)
                                .arg(word.text)
                                .arg(word.box.top())
                                .arg(word.box.bottom())));
        // The first and last pages where "remark" appears show whether the long comment crossed a
        // page break.
        if (word.text == QLatin1String("remark")) {
            firstPage = firstPage ? firstPage : word.page;
            lastPage = word.page;
        }
    }
    QVERIFY2(lastPage > firstPage,
             qPrintable(QStringLiteral("remark on pages %1 to %2").arg(firstPage).arg(lastPage)));
    QVERIFY(text.contains(QStringLiteral("Sentence 1 of the long remark")));
    QVERIFY(text.contains(QStringLiteral("Sentence 120 of the long remark on billing.")));
    // Every page carries the frame with its own number.
    for (int page = 1; page <= words.last().page; ++page)
        QVERIFY2(text.contains(QStringLiteral("Page %1 Date printed").arg(page)),
                 qPrintable(QString::number(page)));
}

void TestCliReport::assessmentNextStepsByGain()
{
    SKIP_WITHOUT_PDFTOTEXT();
    // Small items, other points per option: item 1's worst option (0) is two
    // points short of the next (2), item 9's fourth (1) two short of its
    // third (3), item 2's second (4) one short of the best; items 3 and 13
    // stand at their maximum (item 13's maximum is 3 although its first
    // option is worth 4).
    ScorecardLines file = ScorecardLines::small();
    // choose takes the item, the option and that option's points.
    file.choose(2, 2, 4);
    file.choose(9, 4, 1);
    file.choose(1, 5, 0);
    file.choose(3, 1, 5);
    file.choose(13, 2, 3);
    write(QStringLiteral("steps.sc"), file.bytes());

    const Run result = run({"report", "steps.sc", "--section", "assessment", "-o", "steps.pdf"});
    QCOMPARE(result.exitCode, 0);
    const QString text = pdf(QStringLiteral("steps.pdf")).joined();
    const qsizetype heading = text.indexOf(QStringLiteral("Next steps"));
    QVERIFY(heading > 0);
    const QString steps = text.mid(heading);

    const Catalogue &catalogue = smallMunicipalityCatalogue();
    // The expected line names the next better option and the points it would add, for example item
    // 1's fourth option at +2.
    const auto step = [&](int item, int option, int gain) {
        const CatalogueItem &entry = catalogue.items[std::size_t(item - 1)];
        return QStringLiteral("%1 %2 %3 +%4")
            .arg(item)
            .arg(QLatin1String(entry.description).trimmed(),
                 QLatin1String(entry.options[std::size_t(option - 1)].text))
            .arg(gain);
    };
    // Gains of 2 come before the gain of 1, and the two items with a gain of 2 come in item order.
    const QList<qsizetype> places{steps.indexOf(step(1, 4, 2)), steps.indexOf(step(9, 3, 2)),
                                  steps.indexOf(step(2, 1, 1))};
    QVERIFY2(places.at(0) > 0 && places.at(0) < places.at(1) && places.at(1) < places.at(2),
             qPrintable(steps));
    // Items at or above their maximum are left out of the next steps.
    QVERIFY(!steps.contains(QStringLiteral(" 3 Consumer Metering System")));
    QVERIFY(!steps.contains(QStringLiteral(" 13 Pressure Management")));
    // 4 + 1 + 0 + 5 + 3 = 13 points from items 2, 9, 1, 3 and 13.
    QVERIFY(text.contains(QStringLiteral("Total: 13 of 100 points")));
}

QTEST_MAIN(TestCliReport)
#include "tst_cli_report.moc"
