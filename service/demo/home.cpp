// Demo accounts, the dashboard's banners and grid, contact settings and information pages.
#include "demo/seeder.h"
#include "secrets.h"

#include <QSize>

namespace demo {

// Creates the demo users and everything the app shows around the courses: banners, course kinds,
// contact details, information pages and version settings. seedAccounts records the ids of the
// student, teacher, staff member and classmates in the Seeder, and the course, doubt and live
// class seeders depend on them, so it must come before those. seedHome reads no user ids; it goes
// through fixed tables, has a picture made where an entry needs one and stores the returned path
// in the row.
void seedAccounts(Seeder& s)
{
    struct Account
    {
        // Stored as role_id, and also decides which Seeder field receives the new id.
        int role;
        // A null father is stored as NULL; the other strings are expected to be present.
        const char *name, *father, *email, *mobile, *password;
        QColor color;
    };
    // Order matters: the first entry with role 2 becomes the main student and the later ones
    // become classmates in this order, so the fourth entry is the classmate that other seeders get
    // from value(0).
    const Account accounts[] = {
        {2, "Asha Verma", "Rakesh Verma", "asha.verma@example.com", "9876543210", "student123", QColor(0x2a6900)},
        {4, "Vikram Rao", nullptr, "vikram.rao@example.com", "9876543211", "teacher123", QColor(0x1565c0)},
        {3, "Meera Iyer", nullptr, "meera.iyer@example.com", "9876543212", "staff123", QColor(0x6a1b9a)},
        {2, "Rohan Das", "Sunil Das", "rohan.das@example.com", "9876543213", "student123", QColor(0xef6c00)},
        {2, "Priya Nair", "Mohan Nair", "priya.nair@example.com", "9876543214", "student123", QColor(0xad1457)},
        {2, "Karan Mehta", "Ajay Mehta", "karan.mehta@example.com", "9876543215", "student123", QColor(0x00838f)},
    };
    for (const Account& a : accounts) {
        const QString name = QString::fromUtf8(a.name);
        // The mobile number names the file, so it must differ between accounts. The caption is the
        // part of the name before the first space.
        const QString photo
            = s.media.picture(QStringLiteral("people/%1.jpg").arg(QLatin1String(a.mobile)),
                              name.section(QLatin1Char(' '), 0, 0), QString(), a.color, QSize(256, 256));
        // The password goes through hashPassword, and only the result is stored. Each account is
        // dated 90 days back, well before the doubts and classes.
        const qint64 id = s.insert("INSERT INTO users(role_id, name, father_name, email, mobile, photo, password_hash, "
                                   "created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                                   {a.role, name, a.father ? QVariant(QString::fromUtf8(a.father)) : QVariant(),
                                    QString::fromUtf8(a.email), QString::fromUtf8(a.mobile), photo,
                                    secrets::hashPassword(QString::fromUtf8(a.password)), s.now - 90 * day});
        // A second teacher or staff entry would replace the id of the first. The student test
        // relies on s.student being 0 until one is found; roles 2, 4, 3, 2, 2, 2 give one teacher,
        // one staff member, one student and three classmates.
        if (a.role == 4)
            s.teacher = id;
        else if (a.role == 3)
            s.staff = id;
        else if (!s.student)
            s.student = id;
        else
            s.classmates << id;
    }
}

namespace {

// Returns the page's HTML and has its header picture made on the way. Only the title is escaped,
// so "Terms & Conditions" is written with &amp; in the heading and in the alt text. The intro and
// the rows are inserted as HTML just as they stand, so special characters in them must already be
// written as entities.
QString page(Seeder& s, const QString& slug, const QString& title, const QString& intro, const QStringList& rows,
             const QColor& color)
{
    const QString picture = s.media.picture(QStringLiteral("pages/%1.jpg").arg(slug), title,
                                            QStringLiteral("Qor Learning"), color, QSize(800, 320));
    QString table;
    for (const QString& row : rows) {
        // A row is "label|text". Without a bar the second cell is empty, and anything after a
        // second bar is dropped.
        const QStringList cells = row.split(QLatin1Char('|'));
        table += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(cells.value(0), cells.value(1));
    }
    // All four values are filled in by one arg call, so a marker such as %1 inside a text is not
    // replaced again. {{files}} is no arg marker and stays in the stored page, in front of the
    // picture's path.
    return QStringLiteral("<h2>%1</h2><p><img src=\"{{files}}/%2\" width=\"100%\" alt=\"%1\"></p><p>%3</p>"
                          "<table border=\"1\" cellpadding=\"6\" cellspacing=\"0\" width=\"100%\">%4</table>"
                          "<p>Last updated: 1 March 2025.</p>")
        .arg(title.toHtmlEscaped(), picture, intro, table);
}

} // namespace

void seedHome(Seeder& s)
{
    struct Banner
    {
        // The link type goes with the two fields after it: "url" has a hyperlink, "course" has a
        // course, and "none" leaves both as empty strings. The course is stored as text.
        const char *title, *subtitle, *position, *linkType, *hyperlink, *course;
        QColor color;
    };
    const Banner banners[] = {
        {"New batch for Engineering Entrance", "Classes start every Monday", "top", "course", "", "2",
         QColor(0x2a6900)},
        {"Live doubt sessions every evening", "Ask your teachers in real time", "top", "none", "", "",
         QColor(0x1565c0)},
        {"Notes you can keep", "Download PDF notes for offline study", "top", "url", "https://example.com/notes", "",
         QColor(0x6a1b9a)},
        {"Refer a friend", "Both of you get a month free", "bottom", "none", "", "", QColor(0xef6c00)},
        {"Scholarship test on Sunday", "Up to 50% off the course fee", "bottom", "url",
         "https://example.com/scholarship", "", QColor(0xad1457)},
    };
    int sort = 0;
    for (const Banner& b : banners) {
        // The counter is raised here, and the insert below reuses the same value, so banner-1.jpg
        // belongs to the row with sort 1. Numbering runs on across positions: the top banners are
        // 1 to 3, the bottom ones 4 and 5.
        const QString image
            = s.media.picture(QStringLiteral("banners/banner-%1.jpg").arg(++sort), QString::fromUtf8(b.title),
                              QString::fromUtf8(b.subtitle), b.color, QSize(1200, 400));
        s.insert("INSERT INTO banners(title, sub_title, image, platform, position, link_type, hyperlink, image_type, "
                 "course, sort) VALUES(?, ?, ?, 'all', ?, ?, ?, 'image', ?, ?)",
                 {QString::fromUtf8(b.title), QString::fromUtf8(b.subtitle), image, QString::fromUtf8(b.position),
                  QString::fromUtf8(b.linkType), QString::fromUtf8(b.hyperlink), QString::fromUtf8(b.course), sort});
    }

    struct Kind
    {
        int id;
        const char* name;
        QColor color;
    };
    // The ids are fixed by hand because the course catalogue refers to them by number; renumbering
    // a kind means changing the courses as well. Kind 4 has no course in the catalogue.
    const Kind kinds[] = {{1, "Foundation", QColor(0x2a6900)},
                          {2, "Engineering Entrance", QColor(0x1565c0)},
                          {3, "Medical Entrance", QColor(0xad1457)},
                          {4, "Olympiad", QColor(0xef6c00)}};
    for (const Kind& k : kinds) {
        const QString image = s.media.picture(QStringLiteral("grid/kind-%1.png").arg(k.id), QString::fromUtf8(k.name),
                                              QString(), k.color, QSize(600, 180), Media::Shape::Band);
        // The id also serves as the sort value, so the kinds appear in id order when sorted by it.
        s.insert("INSERT INTO course_kinds(id, name, image, view_type, display, sort) VALUES(?, ?, ?, 1, 1, ?)",
                 {k.id, QString::fromUtf8(k.name), image, k.id});
    }

    // The e-mail address, phone number and office hours are repeated in the contact-us page below,
    // so a change here has to be made there too.
    const char* contacts[][2] = {{"contact_email", "support@qor.example"},
                                 {"contact_mobile", "+91 98765 00000"},
                                 {"whatsapp", "+91 98765 00001"},
                                 {"address", "12 Lake View Road, Pune 411001"},
                                 {"office_hours", "Monday to Saturday, 9 AM to 6 PM"}};
    // Reuses the banner counter; without the reset the contacts would be numbered from 6 instead
    // of 1.
    sort = 0;
    for (const auto& contact : contacts)
        s.insert("INSERT INTO contact_settings(key, value, sort) VALUES(?, ?, ?)",
                 {QString::fromUtf8(contact[0]), QString::fromUtf8(contact[1]), ++sort});

    // Building this array calls page() for each entry, so all four pictures are made before the
    // first page row is inserted. Each slug is written twice, once as the row's key and once for
    // the picture name, and the two should stay equal.
    const std::pair<QString, QString> pages[] = {
        {QStringLiteral("terms-conditions"),
         page(s, QStringLiteral("terms-conditions"), QStringLiteral("Terms & Conditions"),
              QStringLiteral("By using Qor Learning you agree to these terms. Course access is personal and may not "
                             "be shared. Recorded classes and notes are for your own study."),
              {QStringLiteral("Access|One account per student"), QStringLiteral("Validity|As shown on each course"),
               QStringLiteral("Refunds|Within 7 days of purchase")},
              QColor(0x2a6900))},
        {QStringLiteral("privacy-policy"),
         page(s, QStringLiteral("privacy-policy"), QStringLiteral("Privacy Policy"),
              QStringLiteral("We keep only what we need to teach you: your name, mobile number, e-mail address and "
                             "your test results. We never sell your data."),
              {QStringLiteral("Mobile number|Sign-in and password recovery"),
               QStringLiteral("Test results|Your progress reports"), QStringLiteral("Doubts|Answers from teachers")},
              QColor(0x1565c0))},
        {QStringLiteral("about-us"),
         page(s, QStringLiteral("about-us"), QStringLiteral("About Us"),
              QStringLiteral("Qor Learning brings experienced teachers to students wherever they are, with live "
                             "classes, recorded lessons, notes and regular tests."),
              {QStringLiteral("Founded|2016"), QStringLiteral("Students|12,000+"), QStringLiteral("Teachers|85")},
              QColor(0x6a1b9a))},
        {QStringLiteral("contact-us"),
         page(s, QStringLiteral("contact-us"), QStringLiteral("Contact Us"),
              QStringLiteral("We are happy to help with courses, payments and technical questions."),
              {QStringLiteral("E-mail|support@qor.example"), QStringLiteral("Phone|+91 98765 00000"),
               QStringLiteral("Hours|Monday to Saturday, 9 AM to 6 PM")},
              QColor(0xef6c00))},
    };
    for (const auto& [slug, html] : pages)
        s.insert("INSERT INTO info_pages(slug, description) VALUES(?, ?)", {slug, html});

    // The values are part of the SQL, so the parameter list is empty. Both are quoted, which makes
    // the version code a text literal like the version name.
    s.insert("INSERT INTO settings(key, value) VALUES('win_app_version_code', '19'), "
             "('win_app_version_name', '1.0.18')",
             {});
}

} // namespace demo
