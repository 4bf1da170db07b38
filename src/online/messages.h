#pragma once
// The game protocol: the fourteen messages, their exact wire layouts (little-endian, one byte
// type first, text lines ending in CR LF) and their channels. Texts are UTF-8 in the game and
// Latin-1 on the wire, through the one converter. What comes off the wire is outside input: a
// message shorter than its layout is refused whole, texts are cut and lose their control
// characters, and every value is held to what the game can take.
#include <cstdint>
#include <string>
#include <vector>

#include "online/packet.h"

enum PacketType : int {
    CPACKET_PING = 1,
    CPACKET_PONG = 2,
    CPACKET_CHAT = 3,
    CPACKET_STATUS = 4,
    CPACKET_CARDATA = 5,
    CPACKET_CARINFO = 6,
    CPACKET_WEATHERDATA = 7,
    CPACKET_USERNAME = 8,
    CPACKET_PLAYERLIST = 9,
    CPACKET_FINISHTIME = 10,
    CPACKET_TEAMCHOICE = 11,
    CPACKET_LIGHTS = 12,
    CPACKET_READY = 13,
    // A car's lap as its own machine timed it; a machine that does not know it drops it.
    CPACKET_LAPTIME = 14,
};

// Characters kept of a received name, chat piece and track name.
constexpr size_t kMaxNameChars = 20;
constexpr size_t kMaxChatChars = 54;
constexpr size_t kMaxTrackChars = 64;
// A typed chat line is cut to this before it is split into pieces.
constexpr size_t kMaxChatLine = 256;
// Players in one game, the host included.
constexpr int kMaxPlayers = 24;

constexpr int kChannelPing = 1;
constexpr int kChannelChat = 2;
constexpr int kChannelLobby = 3;
constexpr int kChannelWeather = 4;
constexpr int kChannelFinish = 5;
// Each car has its own channel, 6 + its driver id; ids past 25 share the last channel.
int CarChannel(int driverId);

// The fixed sizes of the messages that have one.
constexpr size_t kCarDataBytes = 37;
constexpr size_t kCarInfoBytes = 9;
constexpr size_t kWeatherBytes = 17;
constexpr size_t kFinishBytes = 10;
constexpr size_t kLapTimeBytes = 10;

struct CarDataFields {
    int driverId = 0;
    int gassing = 0;  // -1..1
    int steering = 0; // -1..1
    int boost = 0;
    int heading = 0; // whole degrees
    float x = 0.0f;  // predicted position
    float y = 0.0f;
    float drift = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float xvel = 0.0f;
    float yvel = 0.0f;
    int slipstream = 0;
};

struct CarInfoFields {
    int driverId = 0;
    int tyretype = 0;
    int tyrewear = 0;
    int damage = 0;
    int fuel = 0;
};

struct WeatherFields {
    int32_t cloud = 0;
    int32_t cloudinc = 0;
    int32_t raining = 0;
    float wetness = 0.0f;
};

struct SetupCar {
    int team = 0;
    int32_t gridkey = 0;
    std::string name;
};

struct RaceSetupFields {
    std::string track;
    WeatherFields weather;
    int fuel = 0;
    int damage = 0;
    int tyres = 0;
    int kers = 0;
    int laps = 0;
    int bots = 0;
    int collisions = 0;
    int quali = 0;
    std::vector<SetupCar> cars; // in descending order of driver id
};

struct PlayerEntry {
    std::string name;
    int status = 0;
    int ready = 0;
    int32_t points = 0;
};

struct FinishFields {
    int driverId = 0;
    int32_t time = 0;
    int32_t lapsdown = 0;
};

struct LapTimeFields {
    int driverId = 0;
    int32_t lap = 0;  // the lap's number, from 1
    int32_t time = 0; // ms
};

// Writers: each starts a fresh message in the packet.
void WriteTypeOnly(TPacket &packet, int type); // ping, pong, lights
void WriteChat(TPacket &packet, const std::string &name, const std::string &piece);
void WriteStatus(TPacket &packet, int status);
// Appends the race set-up block after a status 2.
void WriteRaceSetup(TPacket &packet, const RaceSetupFields &setup);
void WriteCarData(TPacket &packet, const CarDataFields &car);
void WriteCarInfo(TPacket &packet, const CarInfoFields &car);
void WriteWeather(TPacket &packet, const WeatherFields &weather);
void WriteUsername(TPacket &packet, const std::string &name, int team);
void WritePlayerList(TPacket &packet, const std::vector<PlayerEntry> &players);
void WriteFinish(TPacket &packet, const FinishFields &finish);
void WriteLapTime(TPacket &packet, const LapTimeFields &lap);
void WriteTeamChoice(TPacket &packet, int team);
void WriteReady(TPacket &packet, int ready);

// Readers: the packet is positioned after the type byte; false when the message is short, or
// (cars) holds a value that is not a finite number. Texts come back in UTF-8.
// A received text line: at most maxChars characters, control characters dropped.
std::string ReadText(TPacket &packet, size_t maxChars);
bool ReadChat(TPacket &packet, std::string &name, std::string &piece);
// The set-up block for carCount cars.
bool ReadRaceSetup(TPacket &packet, size_t carCount, RaceSetupFields &setup);
bool ReadCarData(TPacket &packet, CarDataFields &car);
bool ReadCarInfo(TPacket &packet, CarInfoFields &car);
bool ReadWeather(TPacket &packet, WeatherFields &weather);
bool ReadUsername(TPacket &packet, std::string &name, int &team);
bool ReadPlayerList(TPacket &packet, std::vector<PlayerEntry> &players);
bool ReadFinish(TPacket &packet, FinishFields &finish);
// False too for a lap number below 1 or a time that is not positive.
bool ReadLapTime(TPacket &packet, LapTimeFields &lap);
bool ReadByteField(TPacket &packet, int &value);

// Splits a chat text into the pieces of one message each (an empty text is one empty piece).
std::vector<std::string> ChatPieces(const std::string &text);
