// Every list a holder shows QML, through QAbstractItemModelTester: filled from
// the service's JSON, one row changed in place, emptied. Each model is reached
// through the property QML binds to, and read by the role its delegates declare.
#include "courses/coursedetailsprovider.h"
#include "courses/libraryprovider.h"
#include "courses/subjectsprovider.h"
#include "courses/topicsprovider.h"
#include "doubts/doubtlistres.h"
#include "home/dashboardgridprovider.h"
#include "home/dashboarprovider.h"
#include "home/sidetapprovider.h"
#include "kit/recordmodel.h"
#include "video/videosourceprovider.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <type_traits>

namespace {

// One holder's list: how to make the holder, and how to fill its model with
// two or more rows and to put the second row's record in the first place.
struct ModelCase
{
    // Makes a fresh holder for each data row, so no row sees what another has filled.
    std::function<std::unique_ptr<QObject>()> makeHolder;
    // Takes a plain QObject so that one test body can serve all holder types. The object passed in
    // must come from makeHolder of the same case, because it is cast back to that holder type
    // without a check.
    std::function<void(QObject*)> fill;
    std::function<void(QObject*)> secondIntoFirst;
};

// Only the models are used here and no request is made, so a holder's session
// and neighbours are left out.
template <class Holder> std::unique_ptr<QObject> makeHolder()
{
    // The choice is made while compiling, and the branch not taken is never instantiated for that
    // holder. This is what allows one template to cover two constructor shapes: three pointers, or
    // a single one.
    if constexpr (std::is_constructible_v<Holder, Session*, DashboardGridProvider*, DoubtsProvider*>)
        return std::make_unique<Holder>(nullptr, nullptr, nullptr);
    else
        return std::make_unique<Holder>(nullptr);
}

// Ties a holder's model getter to a source of sample rows. Callers spell out both template
// arguments, since R cannot be deduced from a lambda passed where a std::function is expected.
template <class Holder, class R>
ModelCase modelCase(RecordModel<R>* (Holder::*model)(), std::function<QList<R>()> records)
{
    // The lambdas capture the getter and the record source by value, so they stay usable after
    // this function has returned and the case has been copied into the test table. The records are
    // made anew on each call, and at(1) relies on the source giving at least two.
    return {[] { return makeHolder<Holder>(); },
            [model, records](QObject* h) { (static_cast<Holder*>(h)->*model)()->setRecords(records()); },
            [model, records](QObject* h) { (static_cast<Holder*>(h)->*model)()->setRecord(0, records().at(1)); }};
}

// The text must be an array at the top. Anything else gives an empty array without an error, which
// holderModels then catches through its check for two or more rows.
QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(text).array();
}

template <class R> QList<R> listOf(const char* text)
{
    return record::listFromJson<R>(json(text));
}

} // namespace

// Lets QVariant carry a ModelCase, which is how the test table stores the column and QFETCH gets
// it back. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(ModelCase)

class RecordModelsTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the case, the property QML reads the model from, one role and that role's
    // value in the first sample row. A new row needs two or more records, and its second record
    // must differ from its first, or the change made in place could not be told from no change.
    void holderModels_data()
    {
        QTest::addColumn<ModelCase>("model");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QVariant>("first"); // the role's value in the first row

        // Each of the two courses leaves out a member the other has, so the samples also cover
        // partly filled records. Two models share them: the library's and the category's.
        const auto courses = [] {
            return listOf<UserCoursesRes>(R"([{"id":1,"title":"Physics","course_validity":365,"image":"p.jpg"},)"
                                          R"({"id":2,"title":"Maths","remaning_days":12,"image":"m.jpg"}])");
        };
        // The second course has no "course_validity", so the swap later in the test puts an absent
        // value where 365 stood.
        QTest::newRow("library") << modelCase<LibraryProvider, UserCoursesRes>(&LibraryProvider::courses, courses)
                                 << QByteArray("courses") << QByteArray("courseValidity") << QVariant(qint64(365));
        QTest::newRow("category courses")
            << modelCase<DashboardGridProvider, UserCoursesRes>(&DashboardGridProvider::courses, courses)
            << QByteArray("courses") << QByteArray("title") << QVariant(QStringLiteral("Physics"));
        QTest::newRow("subjects") << modelCase<SubjectsProvider, CourseSubjectRes>(
            &SubjectsProvider::subjects,
            [] {
                return listOf<CourseSubjectRes>(
                    R"([{"subject_id":4,"title":"Optics","image":"o"},{"subject_id":5,"title":"Heat","image":"h"}])");
            }) << QByteArray("subjects")
                                  << QByteArray("title") << QVariant(QStringLiteral("Optics"));
        QTest::newRow("topics") << modelCase<TopicsProvider, SubTopicRes>(
            &TopicsProvider::topics,
            [] {
                return listOf<SubTopicRes>(
                    R"([{"topic_id":9,"title":"Lenses","image":"l"},{"topic_id":8,"title":"Prisms","image":"p"}])");
            }) << QByteArray("topics")
                                << QByteArray("topicId") << QVariant(qint64(9));
        // The role is false in the first tab and true in the second, so the swap has a visible
        // effect on it.
        QTest::newRow("contents tabs") << modelCase<CourseDetailsProvider, TabType>(
            &CourseDetailsProvider::tabs,
            [] {
                return listOf<TabType>(R"([{"lable":"Videos","key":"course_video","status":false,"message":"Later."},)"
                                       R"({"lable":"Notes","key":"course_pdf","status":true,"message":""}])");
            }) << QByteArray("tabs") << QByteArray("status")
                                       << QVariant(false);
        // The sample has no "hasPicture" key; the role is worked out from the record. The first
        // video has an empty thumbnail and is expected to give false.
        QTest::newRow("contents videos") << modelCase<CourseDetailsProvider, CourseVideo>(
            &CourseDetailsProvider::videos,
            [] {
                return listOf<CourseVideo>(
                    "[{\"title\":\"L\",\"video_id\":7,\"video_type\":\"x\",\"thumbnail\":\"\",\"video_url\":\"u\"},"
                    "{\"title\":\"R\",\"video_id\":8,\"video_type\":\"x\",\"thumbnail\":\"http://t\","
                    "\"video_url\":\"v\"}]");
            }) << QByteArray("videos") << QByteArray("hasPicture")
                                         << QVariant(false);
        // The service's "is_downloadable" is a number while the role gives a bool: the 2 of the
        // first row must come out as true.
        QTest::newRow("contents notes") << modelCase<CourseDetailsProvider, CoursePdf>(
            &CourseDetailsProvider::pdfs,
            [] {
                return listOf<CoursePdf>(R"([{"pdf_id":3,"pdf_title":"N","is_downloadable":2,"local_file_url":"a"},)"
                                         R"({"pdf_id":4,"pdf_title":"S","is_downloadable":0,"local_file_url":"b"}])");
            }) << QByteArray("pdfs") << QByteArray("isDownloadable")
                                        << QVariant(true);
        // One sample serves all three banner models. It is put straight into whichever model is
        // tested, so "position" does not sort the rows here and each model gets both of them.
        const auto banners = [] {
            return listOf<BannersRes>(R"([{"id":1,"image":"a","position":"top"},{"id":2,"position":"bottom"}])");
        };
        QTest::newRow("banners") << modelCase<DashboarProvider, BannersRes>(&DashboarProvider::banners, banners)
                                 << QByteArray("banners") << QByteArray("image") << QVariant(QStringLiteral("a"));
        QTest::newRow("top banners") << modelCase<DashboarProvider, BannersRes>(&DashboarProvider::topBanners, banners)
                                     << QByteArray("topBanners") << QByteArray("image")
                                     << QVariant(QStringLiteral("a"));
        QTest::newRow("bottom banners") << modelCase<DashboarProvider, BannersRes>(&DashboarProvider::bottomBanners,
                                                                                   banners)
                                        << QByteArray("bottomBanners") << QByteArray("id") << QVariant(qint64(1));
        QTest::newRow("grid") << modelCase<DashboarProvider, DashboardGridRes>(
            &DashboarProvider::gridList,
            [] {
                QList<DashboardGridRes> grid = listOf<DashboardGridRes>(R"([{"id":1,"name":"JEE"},{"id":2}])");
                // The selection is not in the sample JSON and is set after reading. Only the
                // second row is selected, so the first goes from false to true when the second is
                // put in its place.
                grid[1].selected = true;
                return grid;
            }) << QByteArray("gridList")
                              << QByteArray("selected") << QVariant(false);
        // These rows are built directly and not read from JSON. The second tab leaves its flag at
        // the default, and the live tabs below do it the other way round.
        QTest::newRow("side tabs") << modelCase<SideTapProvider, SideTapProvider::Tab>(
            &SideTapProvider::sideTabs,
            [] {
                return QList<SideTapProvider::Tab>{{QStringLiteral("A"), true}, {QStringLiteral("B")}};
            }) << QByteArray("sideTabs")
                                   << QByteArray("selected") << QVariant(true);
        QTest::newRow("live tabs") << modelCase<SideTapProvider, SideTapProvider::Tab>(
            &SideTapProvider::liveTabs,
            [] {
                return QList<SideTapProvider::Tab>{{QStringLiteral("A")}, {QStringLiteral("B"), true}};
            }) << QByteArray("liveTabs")
                                   << QByteArray("title") << QVariant(QStringLiteral("A"));
        // The property is called "videoUrls" while the getter is sourceList. The test looks the
        // model up by the property name, so that is the one that must match what QML binds to.
        QTest::newRow("video sources") << modelCase<VideoSourceProvider, VideoUrlRes>(
            &VideoSourceProvider::sourceList,
            [] {
                return QList<VideoUrlRes>{{QStringLiteral("https://a/360"), QStringLiteral("360")},
                                          {QStringLiteral("https://a/720"), QStringLiteral("720")}};
            }) << QByteArray("videoUrls")
                                       << QByteArray("quality") << QVariant(QStringLiteral("360"));
    }
    // Runs the same sequence on each holder: fill, replace one row, fill again. The order matters,
    // because the signal counts below add up over the whole run and each check builds on the step
    // before.
    void holderModels()
    {
        QFETCH(ModelCase, model);
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, role);
        QFETCH(QVariant, first);
        // Declared first so that it is destroyed last: the tester and the spies further down go
        // before the holder and its model do.
        const std::unique_ptr<QObject> holder = model.makeHolder();
        // Goes through the meta-object system as a QML binding does. A misspelt property, or one
        // of another type, gives a null pointer, which the next line reports.
        auto* list = holder->property(property.constData()).value<RecordModelBase*>();
        QVERIFY(list);
        // Attached while the model is still empty, so it watches each later change and checks that
        // the signals agree with the rows. In this mode its complaints count as test failures.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The default of -1 matters. Without it a missing role would give 0, which is a valid role
        // number (Qt::DisplayRole), and the check below would pass.
        const int roleId = list->roleNames().key(role, -1);
        QVERIFY2(roleId >= 0, role.constData());

        QSignalSpy count(list, &RecordModelBase::countChanged);
        QSignalSpy reset(list, &QAbstractItemModel::modelReset);
        model.fill(holder.get());
        QCOMPARE(reset.size(), 1);
        QCOMPARE(list->property("count").toInt(), list->rowCount());
        // Guards the reads of row 1 further down and the at(1) in secondIntoFirst.
        QVERIFY(list->rowCount() >= 2);
        // The same value is read in two ways: by role number, as a delegate gets it, and through
        // get() by role name on the next line.
        QCOMPARE(list->data(list->index(0), roleId), first);
        QCOMPARE(list->get(0).value(QString::fromLatin1(role)), first);
        // An index equal to the row count is one past the end; get() must answer with an empty
        // map.
        QVERIFY(list->get(list->rowCount()).isEmpty());

        // One row changes in place: no reset, and only that row is reported.
        const QVariant second = list->data(list->index(1), roleId);
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        model.secondIntoFirst(holder.get());
        // Still the one reset from the first fill, so replacing a row has not added another.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(changed.size(), 1);
        // The first argument of dataChanged is the top left index of the changed range, here row
        // 0.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(list->data(list->index(0), roleId), second);

        // Filling again with as many rows resets the rows but leaves the count.
        const int countsBefore = int(count.size());
        // This also puts the original first record back. The reset count goes to 2, while
        // countChanged stays silent because the number of rows is the same as before.
        model.fill(holder.get());
        QCOMPARE(reset.size(), 2);
        QCOMPARE(int(count.size()), countsBefore);
    }

    // A newer copy of a list never resets it, so the delegates of the rows
    // shown stay: rows that differ change in place, rows gained or lost at the
    // end are inserted or removed.
    void updateRecords_data()
    {
        // Every row starts from a, b, c. The two "changed" columns hold the first and last row of
        // the reported range, with -1 for both when no change is to be reported.
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("changedFirst");
        QTest::addColumn<int>("changedLast");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::newRow("one more at the end") << QStringList{"a", "b", "c", "d"} << -1 << -1 << 1 << 0;
        QTest::newRow("two fewer at the end") << QStringList{"a"} << -1 << -1 << 0 << 2;
        QTest::newRow("the same") << QStringList{"a", "b", "c"} << -1 << -1 << 0 << 0;
        // Rows are compared place by place: only row 1 differs (b against x), and the fourth name
        // is an insertion.
        QTest::newRow("one changed, one more") << QStringList{"a", "x", "c", "d"} << 1 << 1 << 1 << 0;
        // Nothing is recognised as having moved. Against a, b, c the first three places now hold
        // z, a, b, so rows 0 to 2 all change, and c is inserted at the end.
        QTest::newRow("one more at the start") << QStringList{"z", "a", "b", "c"} << 0 << 2 << 1 << 0;
        QTest::newRow("emptied") << QStringList{} << -1 << -1 << 0 << 3;
    }
    void updateRecords()
    {
        QFETCH(QStringList, after);
        // Ids are given by position, starting at 1, so two records in the same place differ only
        // by their name. That makes the expected ranges readable straight from the letters.
        const auto records = [](const QStringList& names) {
            QList<DropdownKeyValueRes> list;
            for (const QString& name : names)
                list.append({qint64(list.size() + 1), std::nullopt, name});
            return list;
        };
        RecordModel<DropdownKeyValueRes> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRecords(records({"a", "b", "c"}));
        // The spies are created after the first setRecords, so its reset and count change are not
        // among the signals counted here.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy count(&model, &RecordModelBase::countChanged);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        model.updateRecords(records(after));
        QCOMPARE(model.records(), records(after));
        QCOMPARE(reset.size(), 0);
        // All differing rows are reported in a single signal whose range runs from the first to
        // the last of them.
        QVERIFY(changes.size() <= 1);
        QTEST(changes.isEmpty() ? -1 : changes.first().at(0).toModelIndex().row(), "changedFirst");
        QTEST(changes.isEmpty() ? -1 : changes.first().at(1).toModelIndex().row(), "changedLast");
        // The model starts with three rows, so the count must be announced once when the new
        // length is not 3, and not at all otherwise. "One more at the end" has 4 and expects one
        // signal; "the same" expects none.
        QCOMPARE(int(count.size()), after.size() != 3 ? 1 : 0);
        // Arguments 1 and 2 of both signals are the first and last row, both inclusive, hence the
        // + 1: removing rows 1 and 2 gives 2 - 1 + 1 = 2. Only the first signal is measured, so an
        // insertion split into several would come out too small.
        const auto rows = [](const QSignalSpy& spy) {
            return spy.isEmpty() ? 0 : spy.first().at(2).toInt() - spy.first().at(1).toInt() + 1;
        };
        QTEST(rows(insertions), "inserted");
        QTEST(rows(removals), "removed");
    }

    // A newer window of the same stream: rows that left the front go, new
    // rows come at the end, the rows kept are not touched.
    void followRecords_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("changed");
        QTest::newRow("one more at the end") << QStringList{"a", "b", "c", "d"} << 0 << 1 << 0;
        QTest::newRow("slid by one") << QStringList{"b", "c", "d"} << 1 << 1 << 0;
        // From a, b, c to c, d, e, f: a and b leave the front, c is kept untouched, and d, e, f
        // are added, which makes 2 removed and 3 inserted.
        QTest::newRow("slid by two, one more") << QStringList{"c", "d", "e", "f"} << 2 << 3 << 0;
        QTest::newRow("the same") << QStringList{"a", "b", "c"} << 0 << 0 << 0;
        // Nothing of a, b, c is left to line up with, so the rows are replaced where they stand:
        // rows 0 and 1 change and the third is removed. There is no reset even then.
        QTest::newRow("not a window: taken in place") << QStringList{"x", "y"} << 1 << 0 << 2;
        QTest::newRow("emptied") << QStringList{} << 3 << 0 << 0;
    }
    void followRecords()
    {
        QFETCH(QStringList, after);
        // The id comes from the letter and not from the position, unlike in updateRecords: b has
        // the same id wherever it stands. With ids by position, a row that slid forward would no
        // longer equal its old self and no window could be recognised.
        const auto records = [](const QStringList& names) {
            QList<DropdownKeyValueRes> list;
            for (const QString& name : names)
                list.append({qint64(name.at(0).unicode()), std::nullopt, name});
            return list;
        };
        RecordModel<DropdownKeyValueRes> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRecords(records({"a", "b", "c"}));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        model.followRecords(records(after));
        // Checks the outcome before the signals: however the rows got there, the model must end up
        // holding exactly the new list.
        QCOMPARE(model.records(), records(after));
        QCOMPARE(reset.size(), 0);
        const auto rows = [](const QSignalSpy& spy, int first, int last) {
            return spy.isEmpty() ? 0 : spy.first().at(last).toInt() - spy.first().at(first).toInt() + 1;
        };
        QTEST(rows(removals, 1, 2), "removed");
        QTEST(rows(insertions, 1, 2), "inserted");
        // Counts the rows from the top left to the bottom right index, both inclusive. For x, y
        // that is 1 - 0 + 1 = 2.
        const int changed = changes.isEmpty()
            ? 0
            : changes.first().at(1).toModelIndex().row() - changes.first().at(0).toModelIndex().row() + 1;
        QTEST(changed, "changed");
    }
};

QTEST_GUILESS_MAIN(RecordModelsTest)
#include "tst_recordmodels.moc"
