// The tour's sizes, texts and picture look-up.
#include "core/tour/TourGeometry.h"
#include "core/tour/TourImageLookup.h"
#include "core/tour/TourTexts.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tessavane {
namespace {

// The picture's height is 0.625 of its width, so a width of 800 gives 500. The window adds only
// the tallest panel, 236.5 here, so that its height can stay the same on every page.
TEST(TourGeometryTest, TheWindowIsThePictureAndTheTallestPanel) {
    EXPECT_DOUBLE_EQ(TourGeometry::imageHeight(800), 500);
    EXPECT_DOUBLE_EQ(TourGeometry::windowHeight(800, {180, 236.5, 200}), 736.5);
    EXPECT_DOUBLE_EQ(TourGeometry::windowHeight(800, {}), 500) << "no pages: the picture's height";
    // A width of 1 gives a picture of 0.625, and with no panels that sum is raised to 1.
    EXPECT_DOUBLE_EQ(TourGeometry::windowHeight(1, {}), 1) << "never below 1";
    // The lower limit applies to the sum, not to the picture alone: 0 + 0.5 is still below 1.
    EXPECT_DOUBLE_EQ(TourGeometry::windowHeight(0, {0.5}), 1);
    EXPECT_EQ(TourGeometry::imageAreaHeight(801), 501) << "500.625 rounds to 501";
    EXPECT_EQ(TourGeometry::imageAreaHeight(4), 3) << "2.5 rounds away from zero";
}

TEST(TourGeometryTest, TheCurrentDotIsLong) {
    EXPECT_EQ(TourGeometry::dotWidths(5, 1), (std::vector<double>{8, 24, 8, 8, 8}));
    // Four short dots, one long dot and the four gaps of 7 between five dots: 32 + 24 + 28 = 84.
    EXPECT_DOUBLE_EQ(TourGeometry::indicatorWidth(TourGeometry::dotWidths(5, 1)), 8 * 4 + 24 + 7 * 4);
    EXPECT_TRUE(TourGeometry::dotWidths(0, 0).empty());
    // Without dots there are no gaps either; counting gaps as dots minus one would give -7 here.
    EXPECT_DOUBLE_EQ(TourGeometry::indicatorWidth({}), 0);
}

TEST(TourTextsTest, KeysShowWithoutATranslationAndThePageLabelIsFilled) {
    EXPECT_EQ(TourTexts::localized(QStringLiteral("Welcome to Tessavane")), QStringLiteral("Welcome to Tessavane"));
    EXPECT_EQ(TourTexts::localized(QStringLiteral("Continue"), QStringLiteral("Buttons")), QStringLiteral("Continue"));
    // The index counts from 0 and the label from 1, so index 1 reads as page 2.
    EXPECT_EQ(TourTexts::pageLabel(1, 5), QStringLiteral("Page 2 of 5"));
    EXPECT_EQ(TourTexts::pageLabel(0, 0), QStringLiteral("Page 1 of 1")) << "no pages count as one";
    // The number before the dollar sign picks the argument, so %2$lld takes 5 although it stands
    // first. The doubled percent sign becomes a single one.
    EXPECT_EQ(TourTexts::fillNumbers(QStringLiteral("%2$lld / %1$lld, 100%%"), 2, 5), QStringLiteral("5 / 2, 100%"))
        << "a translation may reorder the numbers";
}

// A resource folder that holds exactly the files it is given.
class FakeResources final : public TourResources {
public:
    explicit FakeResources(QSet<QString> files) : m_files(std::move(files)) {}
    bool contains(const QString& path) const override { return m_files.contains(path); }

private:
    QSet<QString> m_files;
};

TEST(TourImageLookupTest, ABundlesPictureIsFoundInOrder) {
    const QString bundle = QStringLiteral(":/extra");
    struct Case {
        const char* name;
        QSet<QString> files;
        QStringList expected;
    };
    // The expected lists are ordered, and the first entry is the preferred picture. In the third
    // case "intro.v2" is first tried whole, which finds intro.v2.tiff; then ".v2" is cut off as if
    // it were an extension, which finds intro.png.
    const Case cases[] = {
        {"bare name: an image type, then the fallback file",
         {":/extra/intro.png", ":/extra/intro.svg"},
         {":/extra/intro.svg", ":/extra/intro.png"}},
        {"with its extension, then without",
         {":/extra/intro.jpg", ":/extra/intro.png"},
         {":/extra/intro.jpg", ":/extra/intro.png"}},
        {"the whole name, then without its extension",
         {":/extra/intro.png", ":/extra/intro.v2.tiff"},
         {":/extra/intro.v2.tiff", ":/extra/intro.png"}},
        {"fallback extensions in order", {":/extra/intro.v2.webp", ":/extra/intro.v2.gif"}, {":/extra/intro.v2.gif"}},
        {"nothing", {":/other/intro.png"}, {}},
    };
    // Paired with the cases by index, so a new case needs a name at the same place here.
    const char* names[] = {"intro", "intro.jpg", "intro.v2", "intro.v2", "intro"};
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].name);
        const FakeResources resources(cases[index].files);
        EXPECT_EQ(TourImageLookup(resources).loadImageCandidates(QString::fromLatin1(names[index]), bundle),
                  cases[index].expected);
    }
}

TEST(TourImageLookupTest, ResourceURLTriesTheExtensionThenTheFallbacks) {
    const FakeResources resources({":/extra/shot.tiff", ":/extra/shot.heic.png", ":/extra/shot.heic.jpg"});
    const TourImageLookup lookup(resources);
    EXPECT_EQ(lookup.resourceURL(QStringLiteral("shot.tiff"), QStringLiteral(":/extra")),
              QStringLiteral(":/extra/shot.tiff"));
    EXPECT_EQ(lookup.resourceURL(QStringLiteral("shot.heic"), QStringLiteral(":/extra")),
              QStringLiteral(":/extra/shot.heic.png"))
        << "the whole name with png before jpg";
    // Unlike the candidate list, this look-up does not cut the extension off: shot.tiff is present
    // but is not offered for shot.gif.
    EXPECT_EQ(lookup.resourceURL(QStringLiteral("shot.gif"), QStringLiteral(":/extra")), std::nullopt);
    EXPECT_EQ(lookup.resourceURL(QString(), QStringLiteral(":/extra")), std::nullopt);
}

TEST(TourImageLookupTest, APagesPictureComesFromItsBundleElseTheProgramsOwn) {
    const FakeResources resources({":/resources/tour/tour-zones.svg", ":/extra/tour-zones.png"});
    const TourImageLookup lookup(resources);
    TourPage own;
    own.imageName = QStringLiteral("tour-zones");
    // Without a bundle the name is looked up in the program's own folder, and the picture of the
    // same name in /extra is left out.
    EXPECT_EQ(lookup.pageImageCandidates(own), QStringList{":/resources/tour/tour-zones.svg"});
    TourPage bundled = own;
    bundled.imageBundle = QStringLiteral(":/extra");
    EXPECT_EQ(lookup.pageImageCandidates(bundled), QStringList{":/extra/tour-zones.png"});
    bundled.imageBundle = QStringLiteral(":/missing");
    EXPECT_TRUE(lookup.pageImageCandidates(bundled).isEmpty()) << "not the program's picture for another bundle";
}

} // namespace
} // namespace tessavane
