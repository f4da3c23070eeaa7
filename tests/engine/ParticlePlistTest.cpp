/*
 * Checks how XML property lists are read into a tree of values, and how such a tree becomes a
 * particle emitter's configuration. Both stages return an optional that is empty on refusal. The
 * emitter tests first assert that the text was parsed, so a refusal there can only come from the
 * second stage. Where input is refused, captured log lines are counted by tag as well.
 */
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "engine/fx/ParticleConfig.h"
#include "engine/fx/Plist.h"

using engine::ParticleConfig;
using engine::Plist;

namespace {

// Wrats the given keys and values in the header and a root dictionary. Tests that need another
// root, or a broken one, write out the text themselves.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>";
}

TEST(ParticlePlistTest, ReadsNestedValuesOfEveryKind) {
    auto p = Plist::parse(
        plist("<key>n</key><real>2.5</real><key>i</key><integer>-3</integer>"
              "<key>s</key><string>hi there</string><key>t</key><true/><key>f</key><false/>"
              "<key>a</key><array><integer>1</integer><dict><key>x</key><string>7</string></dict></array>"),
        "test.plist");
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->number("n"), 2.5);
    EXPECT_DOUBLE_EQ(p->number("i"), -3);
    EXPECT_EQ(p->string("s"), "hi there");
    EXPECT_TRUE(p->boolean("t"));
    // The fallback is true, so a false result must come from the stored value.
    EXPECT_FALSE(p->boolean("f", true));
    const Plist* a = p->find("a");
    // Stops the test here on a missing array, as the next lines follow the pointer.
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items().size(), 2u);
    EXPECT_DOUBLE_EQ(a->items()[1].number("x"), 7);  // a number written as a string still reads
    EXPECT_DOUBLE_EQ(p->number("s", 9), 9);          // text that is no number gives the fallback
    EXPECT_DOUBLE_EQ(p->number("absent", 4), 4);
}

TEST(ParticlePlistTest, TextThatIsNoPropertyListIsRefused) {
    testing_support::LogCapture log;
    // In turn: no text at all, elements left unclosed, and a root that holds no value.
    EXPECT_FALSE(Plist::parse("", "a.plist").has_value());
    EXPECT_FALSE(Plist::parse("<plist><dict><key>x</key>", "b.plist").has_value());
    EXPECT_FALSE(Plist::parse("<plist></plist>", "c.plist").has_value());
    std::string deep;
    // The 200 nested arrays are all closed properly, so it is the depth alone that gets this text
    // refused.
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    EXPECT_FALSE(Plist::parse("<plist>" + deep + "</plist>", "d.plist").has_value());
    // One log line for each of the four refused texts.
    EXPECT_EQ(log.count("[plist]"), 4);
}

TEST(ParticlePlistTest, EmitterKeysBecomeTheConfiguration) {
    auto p = Plist::parse(
        plist(
            "<key>duration</key><real>0.5</real><key>maxParticles</key><integer>200</integer>"
            "<key>particleLifespan</key><real>2</real><key>particleLifespanVariance</key><real>0.5</real>"
            "<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>"
            "<key>speed</key><real>100</real><key>speedVariance</key><real>10</real>"
            "<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>"
            "<key>startParticleSize</key><real>32</real><key>finishParticleSize</key><real>4</real>"
            "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
            "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
            "<key>finishColorAlpha</key><real>0</real><key>startColorVarianceRed</key><real>0.1</real>"
            "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</"
            "integer>"
            "<key>emitterType</key><integer>0</integer><key>textureFileName</key><string>spark.png</string>"),
        "fx.plist");
    ASSERT_TRUE(p.has_value());
    auto c = ParticleConfig::fromPlist(*p, "fx.plist");
    ASSERT_TRUE(c.has_value());
    EXPECT_FLOAT_EQ(c->duration, 0.5f);
    EXPECT_EQ(c->maxParticles, 200);
    EXPECT_FLOAT_EQ(c->life, 2);
    // 200 particles over a life of 2 give 100; the life's variance of 0.5 plays no part.
    EXPECT_FLOAT_EQ(c->emissionRate, 100);  // no rate given: max particles over the life
    EXPECT_FLOAT_EQ(c->angle, 90);
    EXPECT_FLOAT_EQ(c->gravity.y, -50);
    EXPECT_FLOAT_EQ(c->startSize, 32);
    EXPECT_FLOAT_EQ(c->endSize, 4);
    EXPECT_FLOAT_EQ(c->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c->startColorVariance.r, 0.1f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0);
    EXPECT_FLOAT_EQ(c->endColor.r, 1);  // absent colour parts are full
    // Follows from the blend keys above; the tests further down, whose blend destination is out of
    // range, expect false.
    EXPECT_TRUE(c->additive);
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c->textureFileName, "spark.png");
}

TEST(ParticlePlistTest, EmittersThatCannotEmitAreRefused) {
    testing_support::LogCapture log;
    // Each body is a valid property list but a useless emitter: no keys, no particles, no life,
    // and a count that is text and so reads as its fallback.
    const char* bodies[] = {
        "",
        "<key>maxParticles</key><integer>0</integer><key>particleLifespan</key><real>1</real>",
        "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>0</real>",
        "<key>maxParticles</key><string>lots</string>",
    };
    for (const char* body : bodies) {
        auto p = Plist::parse(plist(body), "x.plist");
        ASSERT_TRUE(p.has_value());
        EXPECT_FALSE(ParticleConfig::fromPlist(*p, "x.plist").has_value()) << body;
    }
    // An array parses well as a root, so it is the configuration that has to refuse it for not
    // being a dictionary.
    auto array = Plist::parse("<plist><array/></plist>", "y.plist");
    ASSERT_TRUE(array.has_value());
    EXPECT_FALSE(ParticleConfig::fromPlist(*array, "y.plist").has_value());
    // Four bodies and the array, one log line each.
    EXPECT_EQ(log.count("[particle]"), 5);
}

TEST(ParticlePlistTest, HugeParticleCountsAreBounded) {
    // 1e12 is more than a 32-bit int holds, yet the emitter is accepted with a capped count, where
    // a count of 0 is refused.
    auto p = Plist::parse(
        plist("<key>maxParticles</key><real>1e12</real><key>particleLifespan</key><real>1</real>"),
        "big.plist");
    ASSERT_TRUE(p.has_value());
    auto c = ParticleConfig::fromPlist(*p, "big.plist");
    ASSERT_TRUE(c.has_value());
    EXPECT_LE(c->maxParticles, 10000);
}

// Values no editor writes, far outside what a float or an int holds: each reads as if it were
// absent instead of being converted (which would be undefined).
TEST(ParticlePlistTest, NumbersOutOfRangeReadAsAbsent) {
    // 1e30 and -3e38 fit a float but not an int, which matters for the blend and type keys. The
    // two values of size 1e300 do not even fit a float, whose limit is about 3.4e38.
    auto p = Plist::parse(
        plist("<key>maxParticles</key><integer>50</integer><key>particleLifespan</key><real>1</real>"
              "<key>blendFuncDestination</key><real>1e30</real><key>emitterType</key><real>-3e38</real>"
              "<key>duration</key><real>1e300</real><key>speed</key><real>-1e300</real>"
              "<key>angle</key><real>3e38</real>"),
        "wild.plist");
    ASSERT_TRUE(p.has_value());
    auto c = ParticleConfig::fromPlist(*p, "wild.plist");
    ASSERT_TRUE(c.has_value());
    EXPECT_FALSE(c->additive);
    EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
    // -1 and 0 are what duration and speed hold when their keys are absent.
    EXPECT_FLOAT_EQ(c->duration, -1);
    EXPECT_FLOAT_EQ(c->speed, 0);
    EXPECT_FLOAT_EQ(c->angle, 3e38f);  // within the float range: kept
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would leave 1, the very blend destination
    // used in the additive emitter above. -2147483649 is one below the smallest 32-bit int, and
    // 1e10 is simply too large.
    for (const char* kind : {"4294967297", "1e10", "-2147483649"}) {
        // No lifespan is given, and the emitter is still accepted, while a lifespan written as 0
        // is refused above.
        auto q = Plist::parse(plist(std::string("<key>maxParticles</key><integer>5</integer>"
                                                "<key>emitterType</key><real>") +
                                    kind + "</real><key>blendFuncDestination</key><real>" + kind + "</real>"),
                              "kind.plist");
        ASSERT_TRUE(q.has_value());
        auto d = ParticleConfig::fromPlist(*q, "kind.plist");
        ASSERT_TRUE(d.has_value()) << kind;
        EXPECT_EQ(d->mode, ParticleConfig::Mode::Gravity) << kind;
        EXPECT_FALSE(d->additive) << kind;
    }
}

}  // namespace
