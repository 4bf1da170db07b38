// The game protocol's wire layouts, byte for byte, and what a reader makes of damaged or hostile
// messages: refused when short, texts cut and cleaned, values held to what the game can take.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "online/messages.h"

namespace online_messages_test {

// Two lowercase digits a byte, without spaces; the cell holds them and the closing zero. Data()
// has to give unsigned bytes: a signed 0xff would widen to ffffffff and be cut to "fff".
std::string Hex(const TPacket &packet) {
    std::string out;
    char cell[4];
    for (size_t i = 0; i < packet.Size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02x", packet.Data()[i]);
        out += cell;
    }
    return out;
}

// Hexadecimal text, spaces between fields allowed, as bytes.
std::string Bytes(std::string hex) {
    // Spaces go first because the loop below takes the digits strictly in pairs. An odd last digit
    // is dropped.
    std::erase(hex, ' ');
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Negative values (cloudinc -1, grid key -2) show that signs survive the wire, and 0.5 has an
// exact float form, so it can be compared for equality. Fields not set here travel as zero, as the
// expected bytes show.
RaceSetupFields SampleSetup() {
    RaceSetupFields setup;
    setup.track = "T1";
    setup.weather = {10, -1, 1, 0.5f};
    setup.fuel = 1;
    setup.tyres = 1;
    setup.laps = 5;
    setup.bots = 1;
    setup.collisions = 1;
    setup.cars = {{3, -2, "Ann"}, {0, 7, "COM"}};
    return setup;
}

// Writes each message and compares the complete bytes, type byte first. Numbers go low byte first:
// 95000 is 0x17318 and travels as 18730100, heading 359 is 0x0167 and travels as 6701. Texts end
// in 0d0a. A change to any of these breaks play between builds that differ in it.
TEST(GameMessages, EveryTypeHasItsGoldenBytes) {
    struct Golden {
        const char *name;
        std::function<void(TPacket &)> write;
        const char *hex;
    };
    const Golden goldens[] = {
        {"ping", [](TPacket &p) { WriteTypeOnly(p, CPACKET_PING); }, "01"},
        {"pong", [](TPacket &p) { WriteTypeOnly(p, CPACKET_PONG); }, "02"},
        {"chat", [](TPacket &p) { WriteChat(p, "Bob", "hi"); }, "03426f620d0a68690d0a"},
        {"status", [](TPacket &p) { WriteStatus(p, 5); }, "0405"},
        {"status with the race set-up block",
         [](TPacket &p) {
             WriteStatus(p, 2);
             WriteRaceSetup(p, SampleSetup());
         },
         "0402 54310d0a 0a000000 ffffffff 01000000 0000003f 01 00 01 00 05 01 01 00 03 feffffff 416e6e0d0a 00 07000000 "
         "434f4d0d0a"},
        {"car data",
         [](TPacket &p) {
             WriteCarData(p, {7, -1, 1, 0, 359, 1.0f, 2.0f, 0.0f, -1.0f, 0.5f, 0.0f, 0.0f, 300});
         },
         "05 07 ff 01 00 6701 0000803f 00000040 00000000 000080bf 0000003f 00000000 00000000 2c01"},
        {"car info",
         [](TPacket &p) {
             WriteCarInfo(p, {7, 2, 37, 100, 1000});
         },
         "0607022500 6400 e803"},
        {"weather",
         [](TPacket &p) {
             WriteWeather(p, {150, 1, 1, 1.0f});
         },
         "07 96000000 01000000 01000000 0000803f"},
        {"user name, Latin-1 on the wire", [](TPacket &p) { WriteUsername(p, "Zo\xc3\xab", 4); }, "085a6feb0d0a04"},
        {"player list",
         [](TPacket &p) {
             WritePlayerList(p, {{"H", 1, 0, 10}, {"C", 5, 1, -3}});
         },
         "0902 480d0a 01 00 0a000000 430d0a 05 01 fdffffff"},
        {"finish time",
         [](TPacket &p) {
             WriteFinish(p, {3, 95000, 1});
         },
         "0a03 18730100 01000000"},
        {"team choice", [](TPacket &p) { WriteTeamChoice(p, 11); }, "0b0b"},
        {"lights", [](TPacket &p) { WriteTypeOnly(p, CPACKET_LIGHTS); }, "0c"},
        {"ready", [](TPacket &p) { WriteReady(p, 1); }, "0d01"},
    };
    for (const Golden &golden : goldens) {
        SCOPED_TRACE(golden.name);
        TPacket packet;
        // Each writer has to start its packet afresh; were the old content kept, the expected
        // bytes would be preceded by 0409.
        WriteStatus(packet, 9); // what the packet held before is gone
        golden.write(packet);
        std::string expected = golden.hex;
        std::erase(expected, ' ');
        EXPECT_EQ(Hex(packet), expected);
    }
    // The size constants count the type byte: car data is 1 for the type, 4 single bytes, 2 for
    // the heading, seven floats of 4 and a last 2, 37 in all. One packet serves all four writers,
    // so this also needs each to clear it.
    TPacket car;
    WriteCarData(car, {});
    EXPECT_EQ(car.Size(), kCarDataBytes);
    WriteCarInfo(car, {});
    EXPECT_EQ(car.Size(), kCarInfoBytes);
    WriteWeather(car, {});
    EXPECT_EQ(car.Size(), kWeatherBytes);
    WriteFinish(car, {});
    EXPECT_EQ(car.Size(), kFinishBytes);
}

TEST(GameMessages, TheSetUpBlockReadsBackForTheReceiversCars) {
    TPacket packet;
    WriteStatus(packet, 2);
    WriteRaceSetup(packet, SampleSetup());
    // Steps over the type byte and the status byte; the set-up block starts behind them.
    packet.Seek(2);
    RaceSetupFields setup;
    // The block carries no count of its cars: after the eight option bytes the first car follows
    // directly. The reader must therefore be told how many to expect, here 2.
    ASSERT_TRUE(ReadRaceSetup(packet, 2, setup));
    EXPECT_EQ(setup.track, "T1");
    EXPECT_EQ(setup.weather.cloudinc, -1);
    EXPECT_EQ(setup.weather.wetness, 0.5f);
    EXPECT_EQ(setup.laps, 5);
    ASSERT_EQ(setup.cars.size(), 2u);
    EXPECT_EQ(setup.cars[0].gridkey, -2);
    EXPECT_EQ(setup.cars[1].name, "COM");
    // The first read left the position at the end, so the second needs it set back.
    packet.Seek(2);
    EXPECT_FALSE(ReadRaceSetup(packet, 3, setup)) << "a receiver with more cars than the block holds refuses it";
}

TEST(GameMessages, PacketReadsTakeLinesAndStopAtTheEnd) {
    struct Case {
        const char *bytes;
        size_t size;
        std::string line;
        size_t position;
    };
    // Position tells how much was consumed, terminator included. In the third case A, CR, B and
    // the zero byte make 4, and the C stays for the next read.
    const Case cases[] = {
        {"AB\r\nC", 5, "AB", 4}, // the terminator consumed
        {"AB", 2, "AB", 2},      // the rest of a packet without LF
        {"A\rB\0C", 5, "AB", 4}, // CR skipped, a zero byte ends the line
        {"", 0, "", 0},
    };
    for (const Case &c : cases) {
        // The size is given because a string made from the bare pointer would stop at the zero
        // byte inside the third case.
        TPacket packet(std::string(c.bytes, c.size));
        EXPECT_EQ(packet.ReadLine(), c.line);
        EXPECT_EQ(packet.Position(), c.position);
        EXPECT_FALSE(packet.Short()) << "a line may run to the end";
    }
    // Three bytes: the short takes 01 02 and gives 0x0201, low byte first. One byte is left where
    // an int needs four, so the read gives 0 and Short() reports it; callers tell a real zero from
    // a failed read that way.
    TPacket packet(std::string("\x01\x02\x03", 3));
    EXPECT_EQ(packet.ReadShort(), 0x0201);
    EXPECT_EQ(packet.ReadInt(), 0) << "a read past the end gives nothing";
    EXPECT_TRUE(packet.Short());
    TPacket empty;
    // 70000 - 65536 = 4464, which is 0x1170 and is written as 70 11.
    empty.WriteShort(70000);
    EXPECT_EQ(Hex(empty), "7011") << "the low 16 bits";
}

TEST(GameMessages, ChatIsSplitIntoPiecesOfFiftyFourCharacters) {
    struct Case {
        size_t length;
        std::vector<size_t> pieces;
    };
    // An empty text still gives one piece, an empty one. 256 characters make four full pieces
    // (216) and one of 40.
    const Case cases[] = {
        {0, {0}},
        {54, {54}},
        {55, {54, 1}},
        {256, {54, 54, 54, 54, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<size_t> sizes;
        for (const std::string &piece : ChatPieces(std::string(c.length, 'x'))) {
            sizes.push_back(piece.size());
        }
        EXPECT_EQ(sizes, c.pieces);
    }
    // Characters past Latin-1 travel as "?"; an accented letter is one character.
    const std::vector<std::string> pieces = ChatPieces(std::string(53, 'x') + "\xc3\xa9\xe2\x82\xac");
    // The 53 x and the accented letter fill the first piece with 54 characters in 55 bytes, so the
    // euro sign opens the second, already replaced by "?".
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], std::string(53, 'x') + "\xc3\xa9");
    EXPECT_EQ(pieces[1], "?");
}

// Each reader, given its message a byte short or with hostile values.
TEST(GameMessages, ShortOrHostileMessagesAreRefusedOrHeldToTheirRanges) {
    struct Case {
        const char *what;
        std::string hex; // after the type byte
        std::function<bool(TPacket &)> read;
        bool accepted;
    };
    // The readers' results land in these shared variables. The table looks at the return value
    // alone; the clamping checks further down use them again.
    CarDataFields car;
    CarInfoFields info;
    FinishFields finish;
    WeatherFields weather;
    std::string name;
    std::string text;
    int team = 0;
    int byte = 0;
    std::vector<PlayerEntry> players;
    const auto carData = [&](TPacket &p) { return ReadCarData(p, car); };
    // Without spaces: the cases below cut it at byte offsets.
    const std::string carBody = "07ff010067010000803f0000004000000000000080bf0000003f00000000000000002c01";
    // Two digits a byte: the first 12 are the ids and flags and the heading, then come floats of 8
    // digits. Digits 12 to 19 are x, replaced by a NaN (0000c07f); digits 44 to 51 are the fifth
    // float, replaced by infinity (0000807f). Unlike ReadLine, which may run to the end of a
    // packet, the message readers want the line end: chat cut after "hi" is refused, while an
    // empty text with its line end is accepted.
    const Case cases[] = {
        {"car data", carBody, carData, true},
        {"car data a byte short", carBody.substr(0, carBody.size() - 2), carData, false},
        {"car data with a NaN x", "07ff0100 6701 0000c07f" + carBody.substr(20), carData, false},
        {"car data with an infinite speed", carBody.substr(0, 44) + "0000807f" + carBody.substr(52), carData, false},
        {"car info a byte short", "0702250064000e", [&](TPacket &p) { return ReadCarInfo(p, info); }, false},
        {"finish a byte short", "0318730100010000", [&](TPacket &p) { return ReadFinish(p, finish); }, false},
        {"weather a byte short", "960000000100000001000000000080", [&](TPacket &p) { return ReadWeather(p, weather); },
         false},
        {"weather with a NaN wetness", "9600000001000000010000000000c07f",
         [&](TPacket &p) { return ReadWeather(p, weather); }, false},
        {"user name without its team", "5a6f0d0a", [&](TPacket &p) { return ReadUsername(p, name, team); }, false},
        {"user name cut inside its line", "5a6f0d", [&](TPacket &p) { return ReadUsername(p, name, team); }, false},
        {"chat without the end of its text", "426f620d0a6869", [&](TPacket &p) { return ReadChat(p, name, text); },
         false},
        {"chat with an empty text", "426f620d0a0d0a", [&](TPacket &p) { return ReadChat(p, name, text); }, true},
        {"empty team choice", "", [&](TPacket &p) { return ReadByteField(p, byte); }, false},
        {"player list a byte short", "0148 0d0a 0100 0a0000", [&](TPacket &p) { return ReadPlayerList(p, players); },
         false},
        {"player list counting 200 players", "c8", [&](TPacket &p) { return ReadPlayerList(p, players); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TPacket packet(Bytes(c.hex));
        EXPECT_EQ(c.read(packet), c.accepted);
    }

    // Values that do fit the layout are clamped.
    TPacket hostile(Bytes("07 80 7f 09 9001" + carBody.substr(12)));
    // The first six bytes are replaced. As signed bytes 0x80 is -128 and is held to -1, 0x7f is
    // 127 and is held to 1; boost 9 becomes 1. The heading wraps instead of being clamped: 0x0190
    // is 400, less a full turn.
    ASSERT_TRUE(ReadCarData(hostile, car));
    EXPECT_EQ(car.gassing, -1);
    EXPECT_EQ(car.steering, 1);
    EXPECT_EQ(car.boost, 1);
    EXPECT_EQ(car.heading, 40) << "400 degrees is 40";
    TPacket tyres(Bytes("07fa ffff 6400 e803"));
    // Type 0xfa and wear 0xffff end at their upper limits, 2 and 100, so both are taken as
    // unsigned; as signed values they would be negative. Fuel 0x0064 is 100, within range, and
    // stays.
    ASSERT_TRUE(ReadCarInfo(tyres, info));
    EXPECT_EQ(info.tyretype, 2);
    EXPECT_EQ(info.tyrewear, 100);
    EXPECT_EQ(info.fuel, 100);
    TPacket weatherBytes(Bytes("e8030000 05000000 07000000 00002040"));
    // Cloud 1000 is held to 200, the increment 5 and the rain flag 7 to 1, and the wetness 2.5 to
    // 1.
    ASSERT_TRUE(ReadWeather(weatherBytes, weather));
    EXPECT_EQ(weather.cloud, 200);
    EXPECT_EQ(weather.cloudinc, 1);
    EXPECT_EQ(weather.raining, 1);
    EXPECT_EQ(weather.wetness, 1.0f);

    // Names are cut to 20 characters, chat to 54, and control characters never reach the game.
    TPacket longName(std::string(30, 'N') + "\x07\r\n" + std::string(5000, 'c') + "\r\n");
    // The name's line is read to its end even though 20 characters are kept, or the rest of it
    // would turn up as the chat text.
    ASSERT_TRUE(ReadChat(longName, name, text));
    EXPECT_EQ(name, std::string(20, 'N'));
    EXPECT_EQ(text, std::string(54, 'c'));
    // The literal is split because a hexadecimal escape takes each hex digit that follows: "\x07B"
    // would be one character, not a bell and a B. The nine bytes end with CR, LF and the team byte
    // 3; 0x9b is a control character of Latin-1's upper half.
    TPacket bell(std::string("A\x07"
                             "B\x1b\x9b"
                             "C\r\n\x03",
                             9));
    ASSERT_TRUE(ReadUsername(bell, name, team));
    EXPECT_EQ(name, "ABC");
}

TEST(GameMessages, TheLapsAndFlagsOfASetUpAreHeldToTheirRanges) {
    // After the track and four weather values come the eight option bytes. Fuel 7 and tyres 0xff
    // become 1, the laps byte 0xfa is 250 and is held to 60, bots 2 becomes 1. No cars are
    // expected, so the block ends there.
    TPacket packet(Bytes("540d0a 00000000 00000000 00000000 00000000 07 00 ff 01 fa 02 00 01"));
    RaceSetupFields setup;
    ASSERT_TRUE(ReadRaceSetup(packet, 0, setup));
    EXPECT_EQ(setup.fuel, 1);
    EXPECT_EQ(setup.tyres, 1);
    EXPECT_EQ(setup.laps, 60);
    EXPECT_EQ(setup.bots, 1);
    // One lap is raised to the least allowed, 3.
    TPacket few(Bytes("540d0a 00000000 00000000 00000000 00000000 00000001 00 000000"));
    ASSERT_TRUE(ReadRaceSetup(few, 0, setup));
    EXPECT_EQ(setup.laps, 3);
    // Six option bytes where eight are needed: the block is refused, not filled up with zeros.
    TPacket cut(Bytes("540d0a 00000000 00000000 00000000 00000000 000000010000"));
    EXPECT_FALSE(ReadRaceSetup(cut, 0, setup));
}

// The channel is the car's id plus 6, held to 31. Id 25 is the last with a channel of its own; 200
// would give 206 and shares channel 31 with it.
TEST(GameMessages, EveryCarHasAChannelTheConnectionHas) {
    EXPECT_EQ(CarChannel(1), 7);
    EXPECT_EQ(CarChannel(25), 31);
    EXPECT_EQ(CarChannel(200), 31);
    EXPECT_EQ(CarChannel(0), 6);
}

} // namespace online_messages_test
