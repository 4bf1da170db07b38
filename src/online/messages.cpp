/*
 * Writes the online messages into packets and reads them back. The fields carry no tags, only
 * their order and width, so a writer and its reader must change together, and on all machines of a
 * game. Writers clear the packet and put the type byte first, except WriteRaceSetup; readers begin
 * at the field after that byte. Most readers bring numbers into range and return false for a
 * message that ends early, and by then the output may be partly filled, so it is to be used only
 * on true.
 */
#include "online/messages.h"

#include <algorithm>
#include <cmath>

#include "platform/wire_text.h"

namespace {

bool Finite(float value) {
    return std::isfinite(value);
}

int Flag(int value) {
    return value != 0 ? 1 : 0;
}

// Turns a byte read as 0 to 255 back into a signed value: 255 becomes -1, 127 stays 127.
int SignedByte(int byte) {
    return byte >= 128 ? byte - 256 : byte;
}

void WriteText(TPacket &packet, const std::string &utf8) {
    packet.WriteLine(wire::ToLatin1(utf8));
}

} // namespace

int CarChannel(int driverId) {
    // Driver 0 gets channel 6 and driver 25 channel 31. Higher ids all share 31, negative ones 6.
    return std::clamp(6 + driverId, 6, 31);
}

void WriteTypeOnly(TPacket &packet, int type) {
    packet.Clear();
    packet.WriteByte(type);
}

// Takes one piece as ChatPieces cuts them, since ReadChat reads the text with the same limit; a
// longer text needs one message for each piece.
void WriteChat(TPacket &packet, const std::string &name, const std::string &piece) {
    packet.Clear();
    packet.WriteByte(CPACKET_CHAT);
    WriteText(packet, name);
    WriteText(packet, piece);
}

void WriteStatus(TPacket &packet, int status) {
    packet.Clear();
    packet.WriteByte(CPACKET_STATUS);
    packet.WriteByte(status);
}

// Appends to the packet without clearing it or writing a type, so the caller has to have begun the
// message.
void WriteRaceSetup(TPacket &packet, const RaceSetupFields &setup) {
    WriteText(packet, setup.track);
    packet.WriteInt(setup.weather.cloud);
    packet.WriteInt(setup.weather.cloudinc);
    packet.WriteInt(setup.weather.raining);
    packet.WriteFloat(setup.weather.wetness);
    packet.WriteByte(setup.fuel);
    packet.WriteByte(setup.damage);
    packet.WriteByte(setup.tyres);
    packet.WriteByte(setup.kers);
    packet.WriteByte(setup.laps);
    packet.WriteByte(setup.bots);
    packet.WriteByte(setup.collisions);
    packet.WriteByte(setup.quali);
    // The number of cars is not written. ReadRaceSetup gets it from its caller, and both sides
    // must agree on it.
    for (const SetupCar &car : setup.cars) {
        packet.WriteByte(car.team);
        packet.WriteInt(car.gridkey);
        WriteText(packet, car.name);
    }
}

void WriteCarData(TPacket &packet, const CarDataFields &car) {
    packet.Clear();
    packet.WriteByte(CPACKET_CARDATA);
    packet.WriteByte(car.driverId);
    packet.WriteByte(car.gassing);
    packet.WriteByte(car.steering);
    packet.WriteByte(car.boost);
    packet.WriteShort(car.heading);
    packet.WriteFloat(car.x);
    packet.WriteFloat(car.y);
    packet.WriteFloat(car.drift);
    packet.WriteFloat(car.steer);
    packet.WriteFloat(car.speed);
    packet.WriteFloat(car.xvel);
    packet.WriteFloat(car.yvel);
    // Has to stay although the value goes unused: ReadCarData reads past it, and without these
    // bytes it would take the message for a cut one.
    packet.WriteShort(car.slipstream);
}

void WriteCarInfo(TPacket &packet, const CarInfoFields &car) {
    packet.Clear();
    packet.WriteByte(CPACKET_CARINFO);
    packet.WriteByte(car.driverId);
    packet.WriteByte(car.tyretype);
    packet.WriteShort(car.tyrewear);
    packet.WriteShort(car.damage);
    packet.WriteShort(car.fuel);
}

void WriteWeather(TPacket &packet, const WeatherFields &weather) {
    packet.Clear();
    packet.WriteByte(CPACKET_WEATHERDATA);
    packet.WriteInt(weather.cloud);
    packet.WriteInt(weather.cloudinc);
    packet.WriteInt(weather.raining);
    packet.WriteFloat(weather.wetness);
}

void WriteUsername(TPacket &packet, const std::string &name, int team) {
    packet.Clear();
    packet.WriteByte(CPACKET_USERNAME);
    WriteText(packet, name);
    packet.WriteByte(team);
}

void WritePlayerList(TPacket &packet, const std::vector<PlayerEntry> &players) {
    packet.Clear();
    packet.WriteByte(CPACKET_PLAYERLIST);
    // The count goes ahead of the entries because ReadPlayerList has no other way to know how many
    // follow.
    packet.WriteByte(static_cast<int>(players.size()));
    for (const PlayerEntry &player : players) {
        WriteText(packet, player.name);
        packet.WriteByte(player.status);
        packet.WriteByte(player.ready);
        packet.WriteInt(player.points);
    }
}

void WriteFinish(TPacket &packet, const FinishFields &finish) {
    packet.Clear();
    packet.WriteByte(CPACKET_FINISHTIME);
    packet.WriteByte(finish.driverId);
    packet.WriteInt(finish.time);
    packet.WriteInt(finish.lapsdown);
}

void WriteLapTime(TPacket &packet, const LapTimeFields &lap) {
    packet.Clear();
    packet.WriteByte(CPACKET_LAPTIME);
    packet.WriteByte(lap.driverId);
    packet.WriteInt(lap.lap);
    packet.WriteInt(lap.time);
}

void WriteTeamChoice(TPacket &packet, int team) {
    packet.Clear();
    packet.WriteByte(CPACKET_TEAMCHOICE);
    packet.WriteByte(team);
}

void WriteReady(TPacket &packet, int ready) {
    packet.Clear();
    packet.WriteByte(CPACKET_READY);
    packet.WriteByte(ready);
}

std::string ReadText(TPacket &packet, size_t maxChars) {
    std::string latin1 = packet.ReadLine(maxChars);
    // Control characters are removed while the text is still Latin-1, one byte to a character. In
    // UTF-8 the same test would damage letters: "É" is C3 89 there, and 89 lies in the range
    // removed here.
    latin1.erase(std::remove_if(latin1.begin(), latin1.end(),
                                [](char c) {
                                    const auto byte = static_cast<unsigned char>(c);
                                    return byte < 32 || (byte >= 127 && byte < 160);
                                }),
                 latin1.end());
    return wire::FromLatin1(latin1);
}

namespace {

// A text line is only whole with its terminator: a line cut off by the end of the message means
// the message was cut.
bool ReadWholeLine(TPacket &packet, size_t maxChars, std::string &text) {
    const size_t start = packet.Position();
    text = ReadText(packet, maxChars);
    const size_t end = packet.Position();
    // The last byte consumed must be a line feed or a zero. An empty line passes, as its
    // terminator moves the position on; at the end of the data nothing moves and the result is
    // false.
    return end > start && (packet.Data()[end - 1] == 10 || packet.Data()[end - 1] == 0);
}

} // namespace

bool ReadChat(TPacket &packet, std::string &name, std::string &piece) {
    if (!ReadWholeLine(packet, kMaxNameChars, name)) {
        return false;
    }
    return ReadWholeLine(packet, kMaxChatChars, piece);
}

bool ReadRaceSetup(TPacket &packet, size_t carCount, RaceSetupFields &setup) {
    if (!ReadWholeLine(packet, kMaxTrackChars, setup.track)) {
        return false;
    }
    // Reads the same four fields WriteRaceSetup puts behind the track, with the range checks of a
    // weather message.
    if (!ReadWeather(packet, setup.weather)) {
        return false;
    }
    setup.fuel = Flag(packet.ReadByte());
    setup.damage = Flag(packet.ReadByte());
    setup.tyres = Flag(packet.ReadByte());
    setup.kers = Flag(packet.ReadByte());
    // Fewer than 3 laps become 3 and more than 60 become 60; the setup is not refused for it.
    setup.laps = std::clamp(packet.ReadByte(), 3, 60);
    setup.bots = Flag(packet.ReadByte());
    setup.collisions = Flag(packet.ReadByte());
    setup.quali = Flag(packet.ReadByte());
    // Asked once for the whole run of bytes above, before anything is done with the cars.
    if (packet.Short()) {
        return false;
    }
    // Cars of an earlier setup must not stay in front of the new ones.
    setup.cars.clear();
    for (size_t i = 0; i < carCount; ++i) {
        SetupCar car;
        car.team = packet.ReadByte();
        car.gridkey = packet.ReadInt();
        if (packet.Short() || !ReadWholeLine(packet, kMaxNameChars, car.name)) {
            return false;
        }
        setup.cars.push_back(std::move(car));
    }
    return true;
}

bool ReadCarData(TPacket &packet, CarDataFields &car) {
    car.driverId = packet.ReadByte();
    // SignedByte has to come before the clamp: 255 stands for -1, but clamped directly it would
    // become 1.
    car.gassing = std::clamp(SignedByte(packet.ReadByte()), -1, 1);
    car.steering = std::clamp(SignedByte(packet.ReadByte()), -1, 1);
    car.boost = Flag(packet.ReadByte());
    // Brings the heading within one turn: 725 becomes 5.
    car.heading = packet.ReadShort() % 360;
    car.x = packet.ReadFloat();
    car.y = packet.ReadFloat();
    car.drift = packet.ReadFloat();
    car.steer = packet.ReadFloat();
    car.speed = packet.ReadFloat();
    car.xvel = packet.ReadFloat();
    car.yvel = packet.ReadFloat();
    // The slipstream field is part of the layout but nobody reads it.
    packet.ReadShort();
    if (packet.Short()) {
        return false;
    }
    // One value that is infinite or not a number rejects the whole message, so no such value gets
    // into a car's position or speed by way of an accepted one.
    return Finite(car.x) && Finite(car.y) && Finite(car.drift) && Finite(car.steer) && Finite(car.speed) &&
           Finite(car.xvel) && Finite(car.yvel);
}

bool ReadCarInfo(TPacket &packet, CarInfoFields &car) {
    car.driverId = packet.ReadByte();
    // Values outside the range are moved to its nearest end, so a tyre wear of 120 counts as 100.
    // Only a message that ends early is refused.
    car.tyretype = std::clamp(packet.ReadByte(), 0, 2);
    car.tyrewear = std::clamp(packet.ReadShort(), 0, 100);
    car.damage = std::clamp(packet.ReadShort(), 0, 100);
    car.fuel = std::clamp(packet.ReadShort(), 0, 100);
    return !packet.Short();
}

bool ReadWeather(TPacket &packet, WeatherFields &weather) {
    weather.cloud = packet.ReadInt();
    weather.cloudinc = packet.ReadInt();
    weather.raining = Flag(packet.ReadInt());
    weather.wetness = packet.ReadFloat();
    // The finite test has to precede the clamps: a NaN compares false with both bounds and would
    // pass through std::clamp unchanged.
    if (packet.Short() || !Finite(weather.wetness)) {
        return false;
    }
    weather.cloud = std::clamp(weather.cloud, -50, 200);
    weather.cloudinc = std::clamp(weather.cloudinc, -1, 1);
    weather.wetness = std::clamp(weather.wetness, 0.0f, 1.0f);
    return true;
}

bool ReadUsername(TPacket &packet, std::string &name, int &team) {
    if (!ReadWholeLine(packet, kMaxNameChars, name)) {
        return false;
    }
    team = packet.ReadByte();
    return !packet.Short();
}

bool ReadPlayerList(TPacket &packet, std::vector<PlayerEntry> &players) {
    const int count = packet.ReadByte();
    // Checked before the old list is cleared, so a refused count leaves `players` as it was. A
    // failure further on leaves the entries read so far.
    if (packet.Short() || count > kMaxPlayers) {
        return false;
    }
    players.clear();
    for (int i = 0; i < count; ++i) {
        PlayerEntry player;
        if (!ReadWholeLine(packet, kMaxNameChars, player.name)) {
            return false;
        }
        player.status = packet.ReadByte();
        player.ready = Flag(packet.ReadByte());
        player.points = packet.ReadInt();
        if (packet.Short()) {
            return false;
        }
        players.push_back(std::move(player));
    }
    return true;
}

bool ReadFinish(TPacket &packet, FinishFields &finish) {
    finish.driverId = packet.ReadByte();
    finish.time = packet.ReadInt();
    // A negative number of laps down is taken as 0.
    finish.lapsdown = std::max<int32_t>(packet.ReadInt(), 0);
    return !packet.Short();
}

bool ReadLapTime(TPacket &packet, LapTimeFields &lap) {
    lap.driverId = packet.ReadByte();
    lap.lap = packet.ReadInt();
    lap.time = packet.ReadInt();
    // Laps count from 1 and a time must be positive; other values are refused rather than
    // corrected, unlike in most readers here.
    return !packet.Short() && lap.lap >= 1 && lap.time > 0;
}

// Reads the body of the messages that hold a single byte, as WriteStatus, WriteTeamChoice and
// WriteReady write them. The value is stored as it comes, without a range check.
bool ReadByteField(TPacket &packet, int &value) {
    value = packet.ReadByte();
    return !packet.Short();
}

std::vector<std::string> ChatPieces(const std::string &text) {
    // Cut in Latin-1, where a character is one byte, so no cut splits a letter and the pieces are
    // measured as the wire carries them.
    const std::string latin1 = wire::ToLatin1(text);
    std::vector<std::string> pieces;
    size_t start = 0;
    // The body runs once even for an empty text, which gives one empty piece. If the limit were
    // 100, a text of 250 characters would give pieces of 100, 100 and 50, and one of 200 just two,
    // as start then equals the size.
    do {
        pieces.push_back(wire::FromLatin1(latin1.substr(start, kMaxChatChars)));
        start += kMaxChatChars;
    } while (start < latin1.size());
    return pieces;
}
