// The fourteen topics as data: every question's answer key and feedback spot,
// what is whole in view at the ends of each page and test, and each topic's
// own quirks as rows of a few generic checks. The tables are an independent
// copy of the course, not read from its definitions; the mechanisms behind
// them are tested in their own suites (tst_selftest, tst_topic_frames).
#include "checks/fit.h"
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;
using testing::KeyRow;
using topic::View;

namespace {

// One topic's answer key, read by answerKey_data() and everyQuestionListed(). The place of an
// index in a row's inner list tells which wrong word that option brings up. In mis, {4, 2, {1, 0,
// 3}, 3840} makes option 2 the key of question 4, and option 0, standing second in the list, shows
// nepr642: topic 6, question 4, second word.
struct Keys {
    const char *screen;
    QList<KeyRow> rows;  // question, key, indexes tied to nepr<t><q>1..3, Top of the spot
};

// The table is built on the first call and handed out by reference, so the data functions loop
// over it without copying, and the reference stays valid until the program ends.
const QList<Keys> &answerKeys()
{
    // Filling the list inside a lambda lets one row still be changed below before the table
    // becomes const.
    static const QList<Keys> keys = [] {
        QList<Keys> k = {
            {"astr_nauka",
             {{1, 2, {0, 1, 3}, 720}, {2, 0, {2, 1, 3}, 1920}, {3, 0, {2, 1, 3}, 3240}, {4, 3, {2, 1, 0}, 3960},
              {5, 3, {2, 1, 0}, 4920}, {6, 3, {2, 1, 0}, 6000}, {7, 0, {2, 1, 3}, 6960}, {8, 3, {2, 1, 0}, 7800},
              {9, 0, {2, 1, 3}, 8880}, {10, 1, {2, 0, 3}, 9840}, {11, 3, {2, 1, 0}, 10800}, {12, 1, {2, 0, 3}, 11880}}},
            {"neb_svit",
             {{1, 2, {0, 1, 3}, 1080}, {2, 0, {2, 1, 3}, 2160}, {3, 2, {0, 1, 3}, 3000}, {4, 1, {0, 2, 3}, 4080},
              {5, 0, {1, 2, 3}, 4920}, {6, 1, {0, 2, 3}, 5880}, {7, 2, {0, 1, 3}, 6840}, {8, 3, {0, 1, 2}, 7800},
              {9, 3, {0, 1, 2}, 9120}, {10, 3, {0, 1, 2}, 10200}, {11, 2, {0, 1, 3}, 11160}, {12, 2, {0, 1, 3}, 12000}}},
            {"kepler",
             {{1, 0, {2, 1, 3}, 720}, {2, 0, {2, 1, 3}, 1800}, {3, 2, {0, 1, 3}, 2640}, {4, 1, {0, 2, 3}, 3840},
              {5, 2, {0, 1, 3}, 4800}, {6, 0, {2, 1, 3}, 5760}, {7, 3, {2, 1, 0}, 6840}, {8, 0, {2, 1, 3}, 7680},
              {9, 1, {2, 0, 3}, 8760}, {10, 3, {2, 1, 0}, 9600}, {11, 3, {2, 1, 0}, 10560}, {12, 1, {2, 3, 0}, 11520}}},
            {"ast_spost",
             {{1, 0, {2, 1, 3}, 720}, {2, 2, {0, 1, 3}, 1800}, {3, 2, {0, 1, 3}, 2640}, {4, 0, {2, 1, 3}, 3600},
              {5, 2, {0, 1, 3}, 4560}, {6, 1, {0, 2, 3}, 5520}, {7, 0, {1, 2, 3}, 6600}, {8, 0, {1, 2, 3}, 7680},
              {9, 3, {1, 2, 0}, 8880}, {10, 3, {2, 1, 0}, 9960}, {11, 2, {3, 1, 0}, 10800}, {12, 2, {3, 1, 0}, 11880}}},
            {"zemla",
             {{1, 2, {0, 1, 3}, 720}, {2, 2, {0, 1, 3}, 1680}, {3, 1, {0, 2, 3}, 2640}, {4, 3, {0, 2, 1}, 3720},
              {5, 2, {0, 3, 1}, 4680}, {6, 3, {0, 2, 1}, 5520}, {7, 2, {0, 3, 1}, 6480}, {8, 1, {0, 3, 2}, 7440},
              {9, 2, {0, 3, 1}, 8400}, {10, 2, {0, 1, 3}, 9360}, {11, 3, {0, 1, 2}, 10320}, {12, 0, {2, 1, 3}, 11400}}},
            {"mis",
             {{1, 1, {0, 2, 3}, 840}, {2, 1, {0, 2, 3}, 1920}, {3, 0, {1, 2, 3}, 2760}, {4, 2, {1, 0, 3}, 3840},
              {5, 2, {1, 0, 3}, 4680}, {6, 2, {1, 0, 3}, 5640}, {7, 0, {1, 2, 3}, 6600}, {8, 2, {1, 0, 3}, 7560},
              {9, 2, {1, 0, 3}, 8520}, {10, 2, {0, 1, 3}, 9360}, {11, 1, {0, 2, 3}, 10440}, {12, 0, {2, 1, 3}, 11400}}},
            // Question 1's options are indexed 1 to 4; the others 0 to 3.
            {"pl_zem",
             {{1, 1, {4, 2, 3}, 840}, {2, 3, {0, 2, 1}, 1800}, {3, 0, {3, 2, 1}, 2760}, {4, 2, {3, 0, 1}, 3600},
              {5, 3, {2, 0, 1}, 4680}, {6, 2, {3, 0, 1}, 5640}, {7, 2, {3, 0, 1}, 6600}, {8, 2, {3, 0, 1}, 7680},
              {9, 2, {3, 0, 1}, 8640}, {10, 2, {0, 1, 3}, 9600}, {11, 2, {0, 1, 3}, 10560}, {12, 1, {0, 2, 3}, 11520}}},
            {"gigan",
             {{1, 0, {1, 2, 3}, 960}, {2, 3, {1, 2, 0}, 1800}, {3, 2, {1, 3, 0}, 2880}, {4, 0, {1, 3, 2}, 3840},
              {5, 3, {1, 0, 2}, 4800}, {6, 2, {1, 0, 3}, 5760}, {7, 1, {2, 0, 3}, 6600}, {8, 1, {2, 0, 3}, 7680},
              {9, 2, {1, 0, 3}, 8640}, {10, 0, {1, 2, 3}, 9600}, {11, 2, {1, 0, 3}, 10440}, {12, 0, {1, 2, 3}, 11520}}},
            // Question 11's array has the indexes 0, 2, 3 and 4.
            {"mal_til",
             {{1, 3, {0, 2, 1}, 840}, {2, 2, {0, 3, 1}, 1680}, {3, 3, {0, 2, 1}, 2760}, {4, 2, {0, 3, 1}, 3720},
              {5, 3, {0, 2, 1}, 4680}, {6, 0, {3, 2, 1}, 5520}, {7, 2, {3, 0, 1}, 6720}, {8, 1, {3, 0, 2}, 7680},
              {9, 2, {3, 0, 1}, 8640}, {10, 0, {3, 2, 1}, 9600}, {11, 2, {3, 0, 4}, 10560}, {12, 2, {3, 0, 1}, 11640}}},
            {"sonze",
             {{1, 0, {2, 1, 3}, 840}, {2, 2, {0, 1, 3}, 1800}, {3, 3, {0, 1, 2}, 2760}, {4, 2, {0, 1, 3}, 3720},
              {5, 2, {0, 1, 3}, 4560}, {6, 0, {2, 1, 3}, 5760}, {7, 1, {2, 0, 3}, 6600}, {8, 1, {2, 0, 3}, 7680},
              {9, 0, {2, 1, 3}, 8880}, {10, 1, {2, 0, 3}, 9840}, {11, 1, {2, 0, 3}, 10800}, {12, 0, {2, 1, 3}, 12000}}},
            // Question 7's array has the indexes 0, 2, 3 and 4.
            {"zori",
             {{1, 0, {2, 1, 3}, 840}, {2, 2, {0, 1, 3}, 1680}, {3, 3, {0, 1, 2}, 2760}, {4, 2, {0, 1, 3}, 3600},
              {5, 1, {0, 2, 3}, 4680}, {6, 0, {2, 1, 3}, 5640}, {7, 0, {2, 4, 3}, 6840}, {8, 1, {2, 0, 3}, 7800},
              {9, 2, {1, 0, 3}, 8760}, {10, 2, {0, 1, 3}, 9720}, {11, 0, {2, 1, 3}, 10800}, {12, 0, {2, 1, 3}, 11760}}},
            {"ev_zir",
             {{1, 3, {0, 2, 1}, 840}, {2, 3, {0, 2, 1}, 1920}, {3, 0, {3, 2, 1}, 2760}, {4, 2, {3, 0, 1}, 3720},
              {5, 1, {3, 0, 2}, 4680}, {6, 1, {3, 0, 2}, 5760}, {7, 0, {3, 1, 2}, 6840}, {8, 1, {3, 0, 2}, 7800},
              {9, 2, {3, 0, 1}, 8640}, {10, 0, {3, 2, 1}, 9720}, {11, 3, {0, 2, 1}, 10560}, {12, 1, {3, 2, 0}, 11520}}},
            // Question 3's array has the indexes 0, 2, 3 and 4.
            {"halac",
             {{1, 3, {0, 2, 1}, 720}, {2, 3, {0, 2, 1}, 1800}, {3, 0, {3, 2, 4}, 2640}, {4, 3, {0, 2, 1}, 3720},
              {5, 0, {3, 2, 1}, 4560}, {6, 3, {0, 2, 1}, 5520}, {7, 1, {3, 2, 0}, 6600}, {8, 1, {3, 2, 0}, 7440},
              {9, 0, {3, 2, 1}, 8400}, {10, 3, {0, 2, 1}, 9480}, {11, 3, {0, 2, 1}, 10320}, {12, 0, {3, 2, 1}, 11400}}},
            {"bud_vs",
             {{1, 3, {0, 2, 1}, 840}, {2, 1, {0, 2, 3}, 1800}, {3, 0, {1, 2, 3}, 2640}, {4, 1, {0, 2, 3}, 3600},
              {5, 3, {0, 2, 1}, 4680}, {6, 1, {0, 2, 3}, 5520}, {7, 3, {0, 2, 1}, 6600}, {8, 3, {0, 2, 1}, 7440},
              {9, 2, {0, 3, 1}, 8640}, {10, 3, {0, 2, 1}, 9600}, {11, 2, {0, 3, 1}, 10560}, {12, 1, {0, 3, 2}, 11760}}},
        };
        // Rows are reached here by position, counted from 0: k[2] is the third topic and rows[8]
        // its ninth question. A topic put in above kepler, or a question above this one, would
        // hand the word to the wrong row, so this line has to move along with the table.
        k[2].rows[8].wrongWord = QStringLiteral("направильно");  // kepler question 9's own wrong-answer word
        return k;
    }();
    return keys;
}

// The options of questions `qs`, every index of `indexes`, as widgetByKey takes them.
QStringList options(std::initializer_list<int> qs, QList<int> indexes = {0, 1, 2, 3})
{
    // Builds names such as "Option12/0" to "Option12/3" for options({12}). An array with a gap
    // needs its own index list: halac question 3 is written options({3}, {0, 4, 2, 3}), because
    // asking for the default index 1 there would name an option that does not exist.
    QStringList out;
    for (int q : qs)
        for (int i : indexes) out << QStringLiteral("Option%1/%2").arg(q).arg(i);
    return out;
}

// Lets a row of ends() join single controls with whole option groups. The left list comes in by
// value, so appending changes a copy. A bare braced list cannot stand as an operand of +, which is
// why such rows spell out QStringList{...}.
QStringList operator+(QStringList a, const QStringList &b)
{
    a.append(b);
    return a;
}

// One scroll position of one view and what must be seen there. The last two lists default to
// empty, so a row may stop after `whole`. A row that needs just `mayReachBeyond` still has to
// write {} for `cut` first, as the kepler first-page rows do, or its names would land in the wrong
// list.
struct End {
    const char *screen;
    View view;
    int value;
    QStringList whole;
    QStringList cut = {};            // shown, but not whole in view
    QStringList mayReachBeyond = {};  // children that may end below the rows that come into view
};

// The screen, view and value together make up the name of the test row, so two entries with the
// same three could not be told apart in the test output. The order of the entries has no effect on
// the result.
const QList<End> &ends()
{
    // Control names are spelled as in the definitions, with "/index" added for a member of a
    // control array, such as "Label18/0" or "Option9/3". A control that is partly out of view
    // belongs in the second list, not the first, since the two are checked differently.
    static const QList<End> rows = {
        {"astr_nauka", View::FirstPage, 0, {"Label20", "Label1", "Label2", "Label3", "Label4", "Label5"}},
        {"astr_nauka", View::FirstPage, 20000, {"Label18/0", "Image13", "Image14", "Command3"}},
        {"astr_nauka", View::Test, 8000, QStringList{"Label32", "Command4"} + options({12})},

        {"neb_svit", View::FirstPage, 0, {"Label10", "Label1", "Label2", "Label3", "Label9"}},
        {"neb_svit", View::FirstPage, 32200, {"Label30", "Label31", "Command4"}},
        {"neb_svit", View::Test, 8000, {"Label40", "Equation8", "Option9/3", "Label43", "Option12/0", "Option12/3", "Command5"}},

        // The hidden inner bar, VScroll2, stands below the first page's last rows.
        {"kepler", View::FirstPage, 0, {"Label1", "Label2", "Label3", "Label4", "Label6"}, {}, {"VScroll2"}},
        {"kepler", View::FirstPage, 32767, {"Label44", "Label45", "Label46", "Label47", "Command4"}, {}, {"VScroll2"}},
        {"kepler", View::SecondPage, 0, {"Label19", "Image4", "Label48", "Label49"}},
        {"kepler", View::SecondPage, 24000, {"Label68", "Label69", "Label70", "Command5", "Command6"}},
        {"kepler", View::Test, 7000, QStringList{"Label82", "Command7"} + options({12})},

        // The test button ends 15 twips below the rows that come into view.
        {"ast_spost", View::FirstPage, 0, {"Label1", "Label2", "Label3", "Label4"}, {}, {"Command4"}},
        {"ast_spost", View::FirstPage, 30600, {"Label31", "Image8"}, {"Command4"}, {"Command4"}},
        {"ast_spost", View::Test, 8000, QStringList{"Label43", "Command5"} + options({12})},

        {"zemla", View::FirstPage, 0, {"Label1", "Label2"}, {"Label3", "Image1"}},
        {"zemla", View::FirstPage, 31400, {"Image6", "Label24", "Label25", "Command4"}, {"Image5"}},
        {"zemla", View::Test, 0, QStringList{"Label26", "Label27", "Label28", "Label29", "Label30"} + options({1, 2, 3, 4, 5}),
         {"Option6/1", "Option6/2"}},
        {"zemla", View::Test, 7000,
         QStringList{"Label33", "Label34", "Label35", "Label36", "Label37", "Command5"} + options({8, 9, 10, 11, 12}),
         {"Label32"}},

        {"mis", View::FirstPage, 0, {"Label1", "Label2", "Image1", "Label3", "Label4"}},
        {"mis", View::FirstPage, 23400, {"Label17", "Image5", "Label18", "Command4"}},
        {"mis", View::Test, 0, QStringList{"Label19", "Option1/1", "Label23"} + options({5})},
        {"mis", View::Test, 7000, QStringList{"Label26", "Option8/0", "Label30", "Command5"} + options({12})},

        // At 0 the test shows question 6's upper row of options; its lower row runs under the navigation frame.
        {"pl_zem", View::FirstPage, 0, {"Label1", "Label2", "Label3", "Label4", "Label5", "Image1"}},
        {"pl_zem", View::FirstPage, 32600, {"Label24", "Label25", "Label26", "Image12", "Command4"}},
        {"pl_zem", View::SecondPage, 14000, {"Label33", "Image19", "Command5", "Command6"}},
        {"pl_zem", View::Test, 0, {"Label34", "Option1/4", "Option1/1", "Option5/2", "Option5/1", "Option6/0"}, {"Option6/2"}},
        {"pl_zem", View::Test, 7000, QStringList{"Label41", "Option8/0", "Label45", "Command7"} + options({12})},

        // The first page's last label, Label33, reaches below with its empty lowest line.
        {"gigan", View::FirstPage, 0, {"Label1", "Label2", "Label3", "Label4", "Image1"}, {}, {"Label33"}},
        {"gigan", View::FirstPage, 32300, {"Image11", "Image10", "Image12", "Command4"}, {}, {"Label33"}},
        {"gigan", View::SecondPage, 0, {"Label35", "Label36", "Image13", "Label38"}},
        {"gigan", View::SecondPage, 18000, {"Label53", "Image20", "Command5", "Command6"}},
        {"gigan", View::Test, 7000, QStringList{"Label65", "Command7"} + options({12})},

        {"mal_til", View::FirstPage, 0, {"Label1", "Label2", "Label3", "Image1", "Label4"}, {"Label5", "Image2"}},
        {"mal_til", View::FirstPage, 32600, {"Label32", "Label33", "Label34", "Label36", "Label35", "Image7", "Image8", "Command4"},
         {"Label31"}},
        {"mal_til", View::Test, 0, {"Label37", "Option1/3", "Label41", "Option5/1", "Label42", "Option6/0", "Option6/3"},
         {"Option6/1", "Option6/2"}},
        {"mal_til", View::Test, 7000, QStringList{"Label44", "Option8/1", "Label49", "Command5"} + options({12}), {"Label43"}},

        // Question 6's options reach under the navigation frame at the test's top.
        {"sonze", View::FirstPage, 0, {"Label1", "Label2", "Equation1", "Equation2", "Label3", "Equation3", "Image1", "Label4"}},
        {"sonze", View::FirstPage, 32200, {"Label33", "Image6", "Label34", "Command4"}},
        {"sonze", View::Test, 0, {"Label35", "Option1/0", "Option3/3", "Label39", "Option5/1", "Option5/3", "Label40"},
         {"Option6/2"}},
        {"sonze", View::Test, 7000,
         QStringList{"Label42", "Option8/3", "Label43", "Option9/0", "Label47", "Command5"} + options({12})},

        {"zori", View::FirstPage, 0, {"Label1", "Label8", "Image1", "Label2", "Label3"}},
        {"zori", View::FirstPage, 32000, {"Label26", "Label27", "Label28", "Label29", "Label30", "Label31", "Command5"}},
        {"zori", View::Test, 7000, QStringList{"Label44", "Command4"} + options({12})},

        {"ev_zir", View::FirstPage, 30000, {"Label29", "Label30", "Label31", "Label32", "Label33", "Command5"}, {"Label28"}},
        {"ev_zir", View::Test, 7000,
         QStringList{"Label41", "Label42", "Label43", "Label44", "Label45", "Command4"} + options({8, 9, 10, 11, 12}),
         {"Label40", "Option7/0"}},

        {"halac", View::FirstPage, 0, {"Label1", "Image1", "Label2", "Label4"}, {"Label5"}},
        {"halac", View::FirstPage, 32600, {"Label27", "Label28", "Command5"}, {"Label26", "Image6"}},
        {"halac", View::Test, 0,
         QStringList{"Label29", "Label30", "Label31", "Label32", "Label33", "Label34", "Option6/0", "Option6/3"}
             + options({1, 2, 4, 5}) + options({3}, {0, 4, 2, 3}),
         {"Option6/1", "Option6/2"}},
        {"halac", View::Test, 7000,
         QStringList{"Label36", "Label37", "Label38", "Label39", "Label40", "Command4"} + options({8, 9, 10, 11, 12}),
         {"Label35", "Option7/0"}},

        // The heading of the last section lies above the band at the page's end; the button is whole.
        {"bud_vs", View::FirstPage, 0, {"Image1", "Label1", "Label2", "Label3"}, {"Label4"}},
        {"bud_vs", View::FirstPage, 32600, {"Label20", "Label21", "Label32", "Image7", "Image8", "Command5"}, {"Label31"}},
        {"bud_vs", View::Test, 0, QStringList{"Label33", "Label34", "Label35", "Label36", "Label37"} + options({1, 2, 3, 4, 5}),
         {"Option6/1", "Option6/3"}},
        {"bud_vs", View::Test, 7000,
         QStringList{"Label40", "Label41", "Label42", "Label43", "Label44", "Command4"} + options({8, 9, 10, 11, 12}),
         {"Label39", "Option7/0"}},
    };
    return rows;
}

// Used for the names of test rows. Whatever is neither of the two pages comes out as "test", so a
// further View value would need a branch of its own here.
const char *viewName(View v) { return v == View::FirstPage ? "first page" : v == View::SecondPage ? "second page" : "test"; }

// One course for the tables, made in initTestCase: each row sets the view
// and scroll it needs, and a question's words do not depend on the other
// questions' choices.
std::unique_ptr<Course> sharedCourse;
// Usable from initTestCase() to cleanupTestCase(), as outside that span the pointer is null. Data
// functions may call it too, because Qt Test runs initTestCase() before the first of them.
Course &shared() { return *sharedCourse; }

// Twips from the label's top to the bottom of its text's last line.
constexpr int kLine = 240;

}  // namespace

// Table-driven checks over the topics: a slot ending in _data fills the rows and the slot of the
// same name runs once for each. Apart from coveredWhileScrolling(), which makes a Course of its
// own, the tests work on the shared one. A row therefore finds the screen as an earlier row left
// it, and has to set the view and the scroll it needs before it looks or clicks.
class TopicsTest : public QObject {
    Q_OBJECT
private slots:
    // The course is made here and not where the pointer is defined, because its screens are
    // widgets, and widgets need the application object that QTEST_MAIN creates before any slot
    // runs.
    void initTestCase() { sharedCourse = std::make_unique<Course>(); }
    // Destroys the screens while the application object still exists. Left to the destruction of
    // globals, they would go after main() had returned, when that object is already gone.
    void cleanupTestCase() { sharedCourse.reset(); }

    void answerKey_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<KeyRow>("row");
        // Gives 14 times 12, that is 168 rows, named like "kepler q9", so that a failure points at
        // one question and a single question can be run by its row name.
        for (const Keys &k : answerKeys())
            for (const KeyRow &r : k.rows) QTest::addRow("%s q%d", k.screen, r.q) << QString(k.screen) << r;
    }
    // Each option of each question, clicked for real, shows its own word at the spot.
    void answerKey()
    {
        QFETCH(QString, screen);
        QFETCH(KeyRow, row);
        testing::verifyQuestion(shared(), screen, row);
    }

    // Every topic has its twelve questions, and no more, in the tables above.
    void everyQuestionListed()
    {
        // Compares the table with the registry in both directions. The first loop takes each topic
        // of the table and checks its number of questions; the second gathers the topics that the
        // registry defines, so one left out of the table is noticed as well.
        QStringList topics;
        for (const Keys &k : answerKeys()) {
            topics << k.screen;
            const def::ScreenDefinition &d = shared().registry().definitions()[k.screen];
            // The sizes alone are compared here. Whether a row carries the right question number,
            // key and spot is left to answerKey().
            QCOMPARE(d.questions.size(), k.rows.size());
        }
        // Screens without a topic part are passed over, as they have no test and no place in the
        // table.
        QStringList defined;
        for (const def::ScreenDefinition &d : shared().registry().definitions())
            if (d.topic) defined << d.name;
        // Just the table's names are sorted. The defined names keep the order in which
        // definitions() yields them, so the comparison holds only while that order is by name too.
        // Comparing whole lists also catches a topic entered twice.
        topics.sort();
        QCOMPARE(topics, defined);
    }

    void endsInView_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<View>("view");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("whole");
        QTest::addColumn<QStringList>("cut");
        QTest::addColumn<QStringList>("mayReachBeyond");
        // The streamed values must follow the order and the types of the columns added above,
        // since Qt Test matches them by position. A row reads, for example, "zemla test at 7000".
        for (const End &e : ends())
            QTest::addRow("%s %s at %d", e.screen, viewName(e.view), e.value)
                << QString(e.screen) << e.view << e.value << e.whole << e.cut << e.mayReachBeyond;
    }
    // Scrolled to either end, the frame shows the `whole` controls whole and
    // the `cut` ones only in part; nothing of it, and no label's text, lies in
    // the rows that never come into view.
    void endsInView()
    {
        QFETCH(QString, screen);
        QFETCH(View, view);
        QFETCH(int, value);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, cut);
        QFETCH(QStringList, mayReachBeyond);
        testing::verifyEnd(shared(), screen, view, value, whole, cut, mayReachBeyond);
        // A failed check inside verifyEnd() leaves just that helper and not this slot. Without
        // this line the code below would go on to use a screen that may not have opened, and would
        // add later failures to the first one.
        if (QTest::currentTestFailed()) return;
        shell::BuiltScreen *s = shared().screen(screen);
        const def::TopicRoles &r = *s->definition().topic;
        // The frame that holds the view's controls, by the name that the topic's roles give it. It
        // picks out the labels to measure below.
        const QString frame = view == View::FirstPage ? r.firstPage : view == View::SecondPage ? r.secondPage : r.testFrame;
        // At the bar's maximum the frame has moved up by that many twips, so the lowest row that
        // can come into view is the maximum plus the height of the visible band. Label positions
        // are in twips as well, so the two compare without conversion.
        const int lastRow = testing::barOf(s, view)->maximum() + testing::kBand;
        // Measures the text and not the label's rectangle. A label with Top 1000 and three used
        // lines ends at 1000 + 3 * 240 = 1720. That is why gigan's Label33 may stand in
        // `mayReachBeyond` for its empty lowest line and still has to pass here: its words must be
        // readable at the end of the page. Parent names are compared without regard to case.
        for (const fit::LabelFit &l : fit::labels(s->definition()))
            if (l.label->parent.compare(frame, Qt::CaseInsensitive) == 0)
                QVERIFY2(l.label->top + l.used * kLine <= lastRow, qPrintable(l.label->key()));
    }

    // At the end of each page and of the test, its view buttons are where a
    // click lands, and each click opens its view.
    void buttonsAtTheEnd_data()
    {
        // These rows come from the definitions and not from a table in this file, so a new topic
        // is covered without an entry here.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("button");
        QTest::addColumn<View>("opens");
        for (const def::ScreenDefinition &d : shared().registry().definitions()) {
            if (!d.topic) continue;
            // The roles name the buttons by what they do. The array below pairs each with the view
            // it must open: both the way back from the test and the way back from the second page
            // lead to the first page.
            const def::TopicRoles &r = *d.topic;
            const struct {
                QString button;
                View opens;
            } buttons[] = {{r.testButton, View::Test},
                           {r.theoryButton, View::FirstPage},
                           {r.nextPageButton, View::SecondPage},
                           {r.prevPageButton, View::FirstPage}};
            for (const auto &b : buttons) {
                // A role may be empty, as a topic with a single page has no paging buttons, and
                // then no row is made. The same goes for a role whose control is not found in the
                // definition.
                const def::Control *c = b.button.isEmpty() ? nullptr : d.find(b.button);
                if (!c) continue;
                // The view to start from follows from the button's parent. A button that is
                // neither on the test frame nor on the second page counts as standing on the first
                // page.
                const View in = c->parent.compare(r.testFrame, Qt::CaseInsensitive) == 0     ? View::Test
                                : c->parent.compare(r.secondPage, Qt::CaseInsensitive) == 0 ? View::SecondPage
                                                                                             : View::FirstPage;
                QTest::addRow("%s %s", qPrintable(d.name), qPrintable(c->name)) << d.name << in << c->name << b.opens;
            }
        }
    }
    void buttonsAtTheEnd()
    {
        QFETCH(QString, screen);
        QFETCH(View, view);
        QFETCH(QString, button);
        QFETCH(View, opens);
        Course &c = shared();
        shell::BuiltScreen *s = c.open(screen);
        QVERIFY(s);
        // The shared screen may still show the view that an earlier row opened, so the starting
        // view is set outright. It has to come before the scrolling, which works on the bar
        // belonging to that view.
        topic::show(*s, *s->definition().topic, view);
        QScrollBar *bar = testing::barOf(s, view);
        testing::scrollTo(bar, bar->maximum());
        // The widget that took the click must be the button itself. Were another control lying
        // over that spot, the two pointers would differ and the row would fail before the view is
        // looked at.
        QCOMPARE(testing::clickControl(s, button), s->widget(button));
        // Shows that the click did its work and did not merely land: the view now current must be
        // the one paired with the button's role.
        QCOMPARE(topic::current(*s, *s->definition().topic), opens);
    }

    // Where a question's feedback labels do not share one Left, the word
    // appears where its own label stands.
    void feedbackLeft_data()
    {
        // The rows pair options of one question whose words stand at different places. In
        // ast_spost question 7, the key 0 shows its word at 7080, while option 1, first in that
        // question's wrong list, shows its own at 6960.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");  // twips
        const struct {
            const char *screen;
            int q, index, left;
        } rows[] = {
            {"ast_spost", 7, 0, 7080}, {"ast_spost", 7, 1, 6960},  {"ast_spost", 7, 2, 7080},
            {"ast_spost", 7, 3, 6960}, {"ast_spost", 12, 2, 7440}, {"ast_spost", 12, 3, 7320},
            {"zori", 1, 0, 7440},      {"zori", 1, 2, 7320},       {"sonze", 11, 2, 7080},
            {"sonze", 11, 0, 7200},    {"sonze", 11, 3, 7200},     {"gigan", 1, 0, 7320},
        };
        for (const auto &r : rows)
            QTest::addRow("%s q%d index %d", r.screen, r.q, r.index) << QString(r.screen) << r.q << r.index << r.left;
    }
    void feedbackLeft()
    {
        QFETCH(QString, screen);
        QFETCH(int, q);
        QFETCH(int, index);
        QFETCH(int, left);
        Course &c = shared();
        // The click is a real one, so the question has to be scrolled into view first. Questions 1
        // to 5 are reached at 0, 6 to 9 at 3000 and 10 to 12 at 7000; for the rows above, question
        // 7 gets 3000 and questions 11 and 12 get 7000.
        shell::BuiltScreen *s = testing::showAt(c, screen, View::Test, q > 9 ? 7000 : q > 5 ? 3000 : 0);
        QVERIFY(s);
        QVERIFY(testing::clickControl(s, def::optionArrayName(q), index));
        const int t = s->definition().topic->number;
        // The four labels that can carry this question's word: one for the key and three for the
        // wrong options. All are looked through, so the test does not assume which of them the
        // click brings up.
        QStringList names{def::rightLabelName(t, q)};
        for (int k = 1; k <= 3; ++k) names << def::wrongLabelName(t, q, k);
        // Stays null until a visible word is found, which lets the loop tell the first word from a
        // second one. Visibility is asked relative to the window, so it does not depend on the
        // window itself being on the screen.
        QWidget *shown = nullptr;
        for (const QString &n : names)
            if (QWidget *w = s->widget(n); w && w->isVisibleTo(s->window())) {
                // Successive rows click different options of the same question in the shared
                // course, so a word that stayed behind after an earlier choice is caught here.
                QVERIFY2(!shown, "two words at once");
                shown = w;
            }
        QVERIFY(shown);
        // x() is counted from the label's parent, as Left is, so the scroll position does not
        // enter into it. The table's twips are turned into pixels before comparing.
        QCOMPARE(shown->x(), def::px(left));
    }

    // A word's own colour, as the pupil sees it on the test frame.
    void wordColour_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        // mis: question 3's wrong words are orange-red, every other wrong word dark red.
        QTest::newRow("mis q3 key") << "mis" << 3 << 0 << "prav631" << QColor(0x00, 0x80, 0x00);
        // The label follows from the answer key: mis question 3 has {1, 2, 3} as its wrong
        // options, so index 1 leads to nepr631 and index 3 to nepr633. The expected colours all
        // have a blue part of 0, and the measurement in wordColour() depends on that.
        QTest::newRow("mis q3 wrong") << "mis" << 3 << 1 << "nepr631" << QColor(0xC0, 0x40, 0x00);
        QTest::newRow("mis q3 wrong, last") << "mis" << 3 << 3 << "nepr633" << QColor(0xC0, 0x40, 0x00);
        QTest::newRow("mis q4 wrong") << "mis" << 4 << 0 << "nepr642" << QColor(0xC0, 0x00, 0x00);
    }
    void wordColour()
    {
        QFETCH(QString, screen);
        QFETCH(int, q);
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        Course &c = shared();
        shell::BuiltScreen *s = testing::showAt(c, screen, View::Test, 0);
        QVERIFY(s);
        QVERIFY(testing::clickControl(s, def::optionArrayName(q), index));
        QWidget *w = s->widget(label);
        QVERIFY(w && w->isVisibleTo(s->window()));
        // Grabs the label's place from the whole window and not the label alone, so the picture
        // contains the frame behind the letters and anything drawn over them.
        const QImage shot = s->window()->grab(testing::rectInWindow(s, w)).toImage();
        // The darkest blue marks the letters' cores; unblend them from the test frame's colour.
        const QColor back = s->get<shell::FrameWidget>(s->definition().topic->testFrame)->backColor();
        // Starts from the background, so a picture without letters leaves it unchanged. Smoothed
        // letter edges are a mixture of both colours; the pixel that has lost the most blue holds
        // the largest share of the letter's colour.
        QColor best = back;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y).blue() < best.blue()) best = shot.pixelColor(x, y);
        // The letter's share in the best pixel. As the word's own blue is 0, whatever blue remains
        // comes from the background: with 200 behind and 40 seen, a = (200 - 40) / 200 = 0.8.
        const double a = (back.blue() - best.blue()) / double(back.blue());
        // Also guards the division by a below. With a small share, the rounding of the seen colour
        // would be magnified too far to tell one word colour from another.
        QVERIFY2(a >= 0.5, "no letters");
        // Solves seen = text * a + under * (1 - a) for the text. With a = 0.8, a background part
        // of 200 and 91 seen, it gives (91 - 40) / 0.8 = 63.75, rounded to 64. The bounds keep
        // rounding errors inside the range of a colour part.
        auto unblend = [a](int seen, int under) { return qBound(0, int(std::lround((seen - under * (1 - a)) / a)), 255); };
        const QColor seen(unblend(best.red(), back.red()), unblend(best.green(), back.green()), 0);
        const QString what = QStringLiteral("%1 seen as %2").arg(label, seen.name());
        // A difference of 24 in red or green is let pass for smoothing and rounding. The two
        // wrong-word colours differ by 64 in green, so they cannot be taken for each other. Blue
        // is left out, having been assumed to be 0.
        QVERIFY2(qAbs(seen.red() - colour.red()) <= 24 && qAbs(seen.green() - colour.green()) <= 24, qPrintable(what));
    }

    // A label on the window under the frames: at every step of either bar,
    // its place shows the page or the test, never the label.
    void coveredWhileScrolling_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("label");
        QTest::newRow("zemla page") << "zemla" << View::FirstPage << "Label14";
        QTest::newRow("zemla test") << "zemla" << View::Test << "Label14";
    }
    void coveredWhileScrolling()
    {
        QFETCH(QString, screen);
        QFETCH(View, view);
        QFETCH(QString, label);
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, screen, view, 0);
        QVERIFY(s);
        // The label must count as shown, or the test would prove nothing: a hidden label could not
        // be found at its place however the frames lay.
        QWidget *l = s->widget(label);
        QVERIFY(l && l->isVisibleTo(s->window()));
        // Taken once, before the scrolling: the label belongs to the window and not to a frame, so
        // its place does not move with the bar.
        const QRect place = testing::rectInWindow(s, l);
        QScrollBar *bar = testing::barOf(s, view);
        // Steps of 3000 with the maximum as the last stop. With a maximum of 7000 the values are
        // 0, 3000, 6000 and 7000. The loop has no condition of its own, since min() would hold v
        // at the maximum for good; the break at the bottom ends it once that value has been
        // checked.
        for (int v = 0;; v = std::min(v + 3000, bar->maximum())) {
            testing::scrollTo(bar, v);
            for (const QPoint &at : {place.topLeft(), place.center(), place.bottomRight()}) {
                // childAt() gives the uppermost visible child at the point. Null would mean that
                // the bare window shows there, which fails just as the label itself does.
                QWidget *top = s->window()->childAt(at);
                QVERIFY2(top && top != l, qPrintable(QStringLiteral("value %1").arg(v)));
            }
            if (v == bar->maximum()) break;
        }
    }
};

QTEST_MAIN(TopicsTest)
#include "tst_topics.moc"
