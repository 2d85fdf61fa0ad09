#include "core/support/PersonalDataMask.h"

#include "support/Printers.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Before any expression is compiled in this process: the engine as it runs
// where PCRE2 has no JIT, where backtracking patterns went quadratic.
const bool jitOff = qputenv("QT_ENABLE_REGEXP_JIT", "0");

QString masked(const QString& text, const QStringList& homes = {})
{
    return PersonalDataMask::apply(text, homes);
}

// Masks on another thread and gives up after `seconds`. A linear mask takes
// under two seconds of processor time for these megabytes even under the
// sanitizers; a quadratic one takes over a minute for the 60 KB line below and
// hours for the megabytes (83 s × (1 MiB / 60 KB)²). 30 s leaves room for a
// machine busy with other work and is still far from the quadratic: it is no
// timing goal, only a bound on a test that would never end.
QString maskedWithin(int seconds, const QString& text)
{
    auto done = std::make_shared<std::promise<QString>>();
    auto result = done->get_future();
    std::thread([done, text] {
        done->set_value(masked(text, {u"/home/aaaa"_s, u"/srv/aaaa/aaaa/aaaa"_s}));
    }).detach();
    if (result.wait_for(std::chrono::seconds(seconds)) == std::future_status::timeout) {
        // The runaway thread cannot be stopped; end the process rather than wait for it.
        std::fprintf(stderr, "masking ran past its %d s deadline\n", seconds);
        std::_Exit(1);
    }
    return result.get();
}

// Each text masked with `homes` as the user's own home paths.
void expectMasked(std::initializer_list<std::pair<QString, QString>> cases,
                  const QStringList& homes = {})
{
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(masked(text, homes), expected);
}

} // namespace

// Home folder names, secrets and e-mail addresses go; the rest of the line stays.
TEST(PersonalDataMask, HomeNamesSecretsAndAddressesGoAndTheRestStays)
{
    expectMasked({
        {u"open /Users/alice/Library/x.log failed\n"_s,
         u"open /Users/<redacted>/Library/x.log failed\n"_s},
        // A name that ends the line runs to the line's end and never past it.
        {u"home is /Users/alice smith\nline two /home/bob"_s,
         u"home is /Users/<redacted>\nline two /home/<redacted>"_s},
        // No name is left alone, and a folder of the path is no name.
        {u"/Users/\n/home//x\n/Users//Users/dan\n/homework/x"_s,
         u"/Users/\n/home//<redacted>\n/Users//Users/<redacted>\n/homework/x"_s},
        {u"{\"cwd\":\"\\/srv\\/x\\/home\\/bob\\/a\"}"_s,
         u"{\"cwd\":\"\\/srv\\/x\\/home\\/<redacted>\\/a\"}"_s},
        {u"GET /open?path=%2Fhome%2Fbob%2Fa.docx"_s,
         u"GET /open?path=%2Fhome%2F<redacted>%2Fa.docx"_s},
        {u"p=%2fhome%2fbob"_s, u"p=%2fhome%2f<redacted>"_s},
        {u"at //home//bob//x"_s, u"at //home//<redacted>//x"_s},
        {u"C:\\Users\\Bob Smith\\AppData and C:\\\\users\\\\bob\\\\x"_s,
         u"C:\\Users\\<redacted>\\AppData and C:\\\\users\\\\<redacted>\\\\x"_s},
        {u"cd ~bob/work; ~/x, PROGRA~1, file~backup, ~_svc"_s,
         u"cd ~<redacted>/work; ~/x, PROGRA~1, file~backup, ~<redacted>"_s},
        // An address is masked first: it may reach back over encoded separators.
        {u"path=%2Fhome%2Fbob%2Fx@y.com&z"_s, u"path=<redacted-email>&z"_s},
        // What another rule or this one has hidden no longer hides a name after it.
        {u"jo@example.org~bob ~al~bo"_s, u"<redacted-email>~<redacted> ~<redacted>~<redacted>"_s},

        {u"> Authorization: Bearer abc.def-ghi\nnext"_s, u"> Authorization: <redacted>\nnext"_s},
        {u"{\"authorization\":\"Basic dXNlcjpwYXNz\",\"ok\":1}"_s,
         u"{\"authorization\":\"<redacted>\",\"ok\":1}"_s},
        {u"login failed: password=hunter2&user=x"_s, u"login failed: password=<redacted>&user=x"_s},
        {u"{\"Password\": \"a b c\", \"access_token\":\"t0k\", \"csrfToken\": 'x'}"_s,
         u"{\"Password\": \"<redacted>\", \"access_token\":\"<redacted>\", \"csrfToken\": '<redacted>'}"_s},
        {u"{\\\"client_secret\\\":\\\"s3cr3t\\\"} API_KEY = k1;"_s,
         u"{\\\"client_secret\\\":\\\"<redacted>\"} API_KEY = <redacted>;"_s},
        {u"retry with bearer 0123456789abcdef== now"_s, u"retry with bearer <redacted> now"_s},
        {u"id eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig-_x done"_s, u"id <redacted-jwt> done"_s},
        {u"key sk-live-4f9a8b7c6d5e4f3a, ghp_abcdefghijklmnop1234 AKIAABCDEFGHIJKLMNOP"_s,
         u"key <redacted-key>, <redacted-key> <redacted-key>"_s},
        {u"GET /?q=%22ghp_abcdefghijklmnop1234%22 %41sk-4f9a8b7c6d5e4f3a"_s,
         u"GET /?q=%22<redacted-key>%22 %41<redacted-key>"_s},
        // What support needs stays: states, versions, words that merely look like keys.
        {u"max_tokens: 4096, tokenizer: bpe, passwordless login, Secret Service down, "
         u"Bearer token missing, task-sk-1234567890abcdef, v1.2.3, eyJ.x"_s,
         u"max_tokens: 4096, tokenizer: bpe, passwordless login, Secret Service down, "
         u"Bearer token missing, task-sk-1234567890abcdef, v1.2.3, eyJ.x"_s},
        {u"from jo.doe+tag@mail.example.com, cc A_B%x@sub-d.io."_s,
         u"from <redacted-email>, cc <redacted-email>."_s},
        // The address runs to the letters after the last dot that has two.
        {u"x@a.bc.d1 y@a.bc.de-f z@a.b.c"_s, u"<redacted-email>.d1 <redacted-email>-f z@a.b.c"_s},
        {u"a@b@c.de @x.yz é@x.yz"_s, u"a@<redacted-email> @x.yz é@x.yz"_s},
        {u"p@q.rs@t.uv"_s, u"<redacted-email>@t.uv"_s},
        {u"user@localhost npm@9.1.2 a@b.c x@y.1a @home a@.bc"_s,
         u"user@localhost npm@9.1.2 a@b.c x@y.1a @home a@.bc"_s},
    });
}

TEST(PersonalDataMask, TheUsersOwnHomeIsMaskedWhereverItLiesAndHoweverItIsWritten)
{
    const QStringList homes{u"/srv/people/al"_s};
    expectMasked(
        {
            {u"read /srv/people/al/.zentrope: ok"_s,
             u"read /srv/people/<redacted>/.zentrope: ok"_s},
            {u"in /srv/people/al, then /srv/people/alice and /srv/people/al.bak"_s,
             u"in /srv/people/<redacted>, then /srv/people/alice and /srv/people/al.bak"_s},
            // A longer name in any script is someone else's.
            {u"/srv/people/al\u00e9 /srv/people/al_ /srv/people/al\U0001D49C"_s,
             u"/srv/people/al\u00e9 /srv/people/al_ /srv/people/al\U0001D49C"_s},
            {u"/srv/people/al/srv/people/al"_s, u"/srv/people/<redacted>/srv/people/<redacted>"_s},
            // A token glued to a name takes it along, so no home is left in front of it.
            {u"/srv/people/aleyJh.e.e x"_s, u"/srv/people/<redacted-jwt> x"_s},
            // ...but not an encoded separator, or a second pass would read on past it.
            {u"//Users/%2Fjo%2FabeyJh.e.e%2Fx"_s, u"//Users/%2F<redacted>%2F<redacted-jwt>%2Fx"_s},
            {u"\\/srv\\/people\\/al %2Fsrv%2Fpeople%2Fal: x //srv//people//al.bak"_s,
             u"\\/srv\\/people\\/<redacted> %2Fsrv%2Fpeople%2F<redacted>: x //srv//people//al.bak"_s},
        },
        homes);
    EXPECT_EQ(masked(u"/ stays"_s, {u"/"_s}), u"/ stays"_s);

    // A home reached through a link is masked by both of its paths.
    QTemporaryDir folder;
    const QString real = folder.filePath(u"real"_s);
    const QString link = folder.filePath(u"link"_s);
    ASSERT_TRUE(QDir().mkdir(real) && QFile::link(real, link));
    ScopedEnvironment home("HOME", link.toUtf8());
    EXPECT_EQ(PersonalDataMask::currentHomePaths(), (QStringList{link, real}));
    ScopedEnvironment resolved("HOME", real.toUtf8());
    EXPECT_EQ(PersonalDataMask::currentHomePaths(), QStringList{real});
}

TEST(PersonalDataMask, ALoneSurrogateCannotSwitchTheMaskOff)
{
    const QString broken = u"\xD800 jo@example.org in /Users/jo\nand /home/jo \xDC00"_s;
    EXPECT_EQ(masked(broken, {u"/srv/jo"_s}),
              u"\uFFFD <redacted-email> in /Users/<redacted>\nand /home/<redacted>"_s);
    EXPECT_EQ(masked(u"\xDC00/srv/jo\xD800"_s, {u"/srv/jo"_s}), u"\uFFFD/srv/<redacted>\uFFFD"_s);
    EXPECT_EQ(masked(u"\U0001F600 jo@example.org"_s), u"\U0001F600 <redacted-email>"_s);
}

TEST(PersonalDataMask, HostileTextIsMaskedInLinearTimeWithoutTheJit)
{
    ASSERT_TRUE(jitOff);
    // Runs of address characters around "@", then a real address: a backtracking
    // expression retries the long run from every start (the "." at the end keeps
    // it from giving up early) and took 83 s here for this line without the JIT.
    const QString a30000(30'000, u'a');
    const QString hostile = a30000 + u'@' + a30000;
    EXPECT_TRUE(maskedWithin(30, hostile + u" to jo@example.org."_s) ==
                hostile + u" to <redacted-email>."_s);

    // A 1 MiB log tail of the same, and of prefixes of the paths the rules look for.
    const QString half(524'288, u'a');
    EXPECT_TRUE(maskedWithin(30, half + u'@' + half + u"\njo@example.org"_s) ==
                half + u'@' + half + u"\n<redacted-email>"_s);
    QString prefixes;
    while (prefixes.size() < 1'048'576)
        prefixes += u"/home/aaaa/home/aaaab/Users/x@y."_s;
    const QString out = maskedWithin(30, prefixes + u"jo@example.org"_s);
    EXPECT_TRUE(out.endsWith(u"/Users/<redacted>"_s)) << "after the last / is one name";
    EXPECT_FALSE(out.contains(u"/home/aaaa/"_s) || out.contains(u"@y."_s));

    // Beginnings of every other form, over and over, none of them completed.
    for (const QString& unit :
         {u"%2Fhome%2"_s, u"\\/home\\/"_s, u"eyJ"_s, u"eyJa.b"_s, u"password: "_s,
          u"authorization="_s, u"bearer  "_s, u"~"_s, u"sk-"_s, u"/srv/aaaa"_s}) {
        QString hostileUnits;
        while (hostileUnits.size() < 1'048'576)
            hostileUnits += unit;
        EXPECT_TRUE(maskedWithin(30, hostileUnits + u"\njo@example.org"_s)
                        .endsWith(u"\n<redacted-email>"_s))
            << unit.toStdString();
    }
}
