// The peak PVP executor's requests: the poll, the uploads of each round, the deferred uploads of
// the local mode, the exception reports and the local test entries. Every request is a form post
// of 3 attempts of 10 s on the hidden host component.

#include <string>
#include <utility>

#include "battle/units/i_boot_links.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "net/http/url_request.h"
#include "platform/http/web_request.h"
#include "simulation/peak_pvp_mgr.h"
#include "util/app_const.h"
#include "util/p.h"

namespace {

// Builds the request of each attempt from its form.
struct PeakPVPFormRequest {
    std::string url;
    engine::HttpFields fields;
    // Without a file the fields go out as a plain form; with one, file and fields travel together
    // as multipart.
    std::optional<engine::HttpFilePart> file;

    // Const, so the stored form stays as it is and each retry gets a newly built, equal request.
    std::unique_ptr<engine::WebRequest> operator()() const {
        return std::make_unique<engine::WebRequest>(
            file ? engine::HttpRequest::PostMultipart(url, *file, fields)
                 : engine::HttpRequest::PostForm(url, fields));
    }
};

// No bytes become an empty text, so callers need no null check; a failed request and an empty
// answer look the same afterwards.
std::string PeakPVPAnswerText(const std::vector<std::uint8_t>* bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Logs the answer after a prefix, success or not.
struct PeakPVPLogAnswer {
    std::string prefix;
    void operator()(engine::WebRequest&, const std::vector<std::uint8_t>* bytes) const {
        P::Log(prefix + PeakPVPAnswerText(bytes));
    }
};

// Logs an upload's answer and tells the watcher.
struct PeakPVPUploadAnswer {
    PeakPVPMgr::UploadAnswer upload;
    void operator()(engine::WebRequest&, const std::vector<std::uint8_t>* bytes) const {
        P::Log("RequestBattleResult Result=" + PeakPVPAnswerText(bytes));
        // The watcher is optional; the answer is logged with or without one.
        if (!PeakPVPMgr::uploadAnswered) return;
        // The call is const, so the answer goes into a copy of the stored upload.
        PeakPVPMgr::UploadAnswer done = upload;
        done.answer = PeakPVPAnswerText(bytes);
        PeakPVPMgr::uploadAnswered(done);
    }
};

// Drops the request object, so the handler deals with the bytes alone (null when the poll failed).
struct PeakPVPPollAnswer {
    void (*handle)(const std::vector<std::uint8_t>*);
    void operator()(engine::WebRequest&, const std::vector<std::uint8_t>* bytes) const { handle(bytes); }
};

struct PeakPVPSnapshotAnswer {
    void operator()(engine::WebRequest&, const std::vector<std::uint8_t>* bytes) const {
        const std::string text = PeakPVPAnswerText(bytes);
        P::Log("请求对战数据:" + text);
        // A failed or empty answer leaves the run type and the kept uploads alone; they change
        // only inside RequestPeakPVPTest, once a snapshot is there.
        if (!text.empty()) PeakPVPMgr::RequestPeakPVPTest(text);
    }
};

// Runs the request loop as a routine of its own. A caller may await the handle, as the report
// routine does, or drop it and let the request finish alongside.
engine::CoroutineHandle StartPeakPVPRequest(PeakPVPFormRequest request,
                                            Rw::Tool::UrlRequest::Callback callback) {
    return Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(Rw::Tool::UrlRequest::RequestLoopAsync(
        std::move(request), std::move(callback), PeakPVPMgr::kAttempts, PeakPVPMgr::kAttemptSeconds));
}

engine::CoroutineHandle StartPeakPVPHost(engine::Coroutine routine) {
    return Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(std::move(routine));
}

// Clears the poll flag however the poll routine ends (stopped included).
struct PeakPVPPollFlag {
    ~PeakPVPPollFlag() { PeakPVPMgr::is_requested = false; }
};

engine::Coroutine PeakPVPPollRoutine() {
    // Checked and set with no suspension in between, so of two overlapping polls the second ends
    // here.
    if (PeakPVPMgr::is_requested) co_return;
    PeakPVPMgr::is_requested = true;
    // Made only after the check above: a second poll that leaves early has no guard, and so cannot
    // clear the flag of the poll still running.
    PeakPVPPollFlag flag;
    PeakPVPFormRequest request{
        AppConst::peakPVPUrl + PeakPVPMgr::kFetchPath, {{"appver", AppConst::peakPVPVersion}}, std::nullopt};
    // Awaited in this routine rather than started apart, so the flag stays set over all attempts
    // and not just while the first is sent.
    auto poll = Rw::Tool::UrlRequest::RequestLoopAsync(std::move(request),
                                                       PeakPVPPollAnswer{&PeakPVPMgr::OnPollAnswer},
                                                       PeakPVPMgr::kAttempts, PeakPVPMgr::kAttemptSeconds);
    co_await std::move(poll);
}

engine::Coroutine PeakPVPNextRoutine() {
    // A second between polls keeps an empty or refused answer from turning into a tight loop of
    // requests.
    auto wait = engine::WaitForSeconds(1.0f);
    co_await wait;
    // RequestPeakPVP looks at the run type again, so a switch to a test mode during the wait ends
    // the polling chain there.
    PeakPVPMgr::RequestPeakPVP();
}

engine::Coroutine PeakPVPReportRoutine() {
    // Goes by index and reads the size on each pass, because action can grow or be cleared while
    // an upload is awaited, which would invalidate iterators.
    for (std::size_t i = 0; i < PeakPVPMgr::action.size(); ++i) {
        engine::CoroutineHandle upload = PeakPVPMgr::action[i]();
        // Uploads go one at a time, in the order the rounds were added. The entries stay in action
        // afterwards; the next local test clears them.
        co_await upload;
    }
}

engine::Coroutine PeakPVPWaitRoutine(std::function<void()> callback, std::function<bool()> all_complete) {
    // The condition is tested before the first wait, so one that already holds runs the callback
    // without the 0.1 s delay. An empty all_complete never counts as complete.
    while (!all_complete || !all_complete()) {
        auto wait = engine::WaitForSeconds(0.1f);
        co_await wait;
    }
    if (callback) callback();
}

// One deferred upload of the local mode: the arguments it was made with.
struct PeakPVPDeferred {
    std::string game_id;
    std::int32_t round;
    std::string settlement;
    std::int32_t winner_id;
    std::int32_t duration;
    std::int32_t final_winner_id;
    std::int64_t finalTime;
    std::string record_file;
    // A copy of the replay: RequestBattleResult is given only a borrowed span, and EndRound's
    // buffer behind it is gone long before a deferred upload runs.
    std::vector<std::uint8_t> rdata;

    engine::CoroutineHandle operator()() const {
        return PeakPVPMgr::ExcuteRequest(game_id, round, settlement, winner_id, duration, final_winner_id,
                                         finalTime, record_file, rdata);
    }
};

}  // namespace

void PeakPVPMgr::RequestPeakPVP() {
    RW_PATCH_STATIC(PeakPVPMgr, RequestPeakPVP);
    // Every polling path comes through here, so in the test modes no new poll is started.
    if (run_type != RunType::Excute) return;
    StartPeakPVPHost(DoRequest());
}

engine::Coroutine PeakPVPMgr::DoRequest() {
    RW_PATCH_STATIC(PeakPVPMgr, DoRequest);
    // Not a coroutine itself: the patch hook runs at the call, while the body of the poll runs in
    // the routine handed back.
    return PeakPVPPollRoutine();
}

engine::Coroutine PeakPVPMgr::NextPeakPVP() {
    RW_PATCH_STATIC(PeakPVPMgr, NextPeakPVP);
    return PeakPVPNextRoutine();
}

void PeakPVPMgr::OnPollAnswer(const std::vector<std::uint8_t>* bytes) {
    // A late answer after a switch to a test mode starts nothing.
    if (run_type != RunType::Excute) return;
    // An accepted snapshot hands control to the match and starts no further poll. A failed request
    // or a refused snapshot falls through to the next poll.
    if (bytes && OnGameTopPVP(std::string(bytes->begin(), bytes->end()))) {
        if (startMatch) startMatch();
        return;
    }
    StartPeakPVPHost(NextPeakPVP());
}

void PeakPVPMgr::RequestBattleResult(const std::string& game_id, std::int32_t round,
                                     const nlohmann::ordered_json& peakpvpjson, std::int32_t winner_id,
                                     std::int32_t durationTime, std::int32_t final_winner_id,
                                     std::int64_t finalTime, const std::string& record_file,
                                     std::span<const std::uint8_t> rdata) {
    RW_PATCH_STATIC(PeakPVPMgr, RequestBattleResult, game_id, round, peakpvpjson, winner_id, durationTime,
                    final_winner_id, finalTime, record_file, rdata);
    // Turned into text now, even for an upload that is kept, so later changes to the match cannot
    // alter what this round reports.
    const std::string settlement = (settlementToJson ? settlementToJson(peakpvpjson) : peakpvpjson).dump();
    PeakPVPDeferred upload{game_id,   round,        settlement,
                           winner_id, durationTime, final_winner_id,
                           finalTime, record_file,  std::vector<std::uint8_t>(rdata.begin(), rdata.end())};
    // The run type decides the fate of the upload: sent at once when executing, kept for
    // ExcuteReport in a local test, dropped in the remaining modes.
    switch (run_type) {
        case RunType::Excute:
            // The handle is not awaited, so the match goes on while the upload and its retries
            // run.
            upload();
            break;
        case RunType::Local:
            AddTask(std::move(upload));
            break;
        case RunType::Report:
        case RunType::LocalLoop:
            break;
    }
}

void PeakPVPMgr::AddTask(DeferredUpload p) {
    RW_PATCH_STATIC(PeakPVPMgr, AddTask, p);
    action.push_back(std::move(p));
}

engine::CoroutineHandle PeakPVPMgr::ExcuteRequest(const std::string& game_id, std::int32_t round,
                                                  const std::string& settmenetJson, std::int32_t winner_id,
                                                  std::int32_t durationTime, std::int32_t final_winner_id,
                                                  std::int64_t finalTime, const std::string& record_file,
                                                  const std::vector<std::uint8_t>& rdata) {
    RW_PATCH_STATIC(PeakPVPMgr, ExcuteRequest, game_id, round, settmenetJson, winner_id, durationTime,
                    final_winner_id, finalTime, record_file, rdata);
    // The run type is read when the request is sent, not when the round ended. Uploads kept by a
    // local test therefore go to the expect path, as long as the mode has not gone back to Excute.
    const std::string url = AppConst::peakPVPUrl + (run_type == RunType::Excute ? kUploadPath : kExpectPath);
    P::Log("RequestBattleResult url=" + url);
    // The final fields only on the match's last round, and only with a winner.
    const bool final = final_winner_id != 0;
    PeakPVPFormRequest request{
        url,
        {{"round", std::to_string(round)},
         {"gameId", game_id},
         {"settlementJson", settmenetJson},
         {"winner", std::to_string(winner_id)},
         {"duringTime", std::to_string(durationTime)},
         {"finalWinner", final ? std::to_string(final_winner_id) : std::string()},
         {"finalTime", final ? std::to_string(finalTime) : std::string()}},
        engine::HttpFilePart{"file", record_file, "a/rep", std::string(rdata.begin(), rdata.end())}};
    // The answer is left empty here; PeakPVPUploadAnswer fills it in for the watcher.
    PeakPVPMgr::UploadAnswer upload{game_id, round, winner_id, durationTime, final_winner_id, finalTime, {}};
    return StartPeakPVPRequest(std::move(request), PeakPVPUploadAnswer{std::move(upload)});
}

engine::Coroutine PeakPVPMgr::ExcuteReport() {
    RW_PATCH_STATIC(PeakPVPMgr, ExcuteReport);
    return PeakPVPReportRoutine();
}

void PeakPVPMgr::RequestReport(const std::string& v) {
    RW_PATCH_STATIC(PeakPVPMgr, RequestReport, v);
    if (AppConst::peakPVPUrl.empty()) return;  // no peak PVP service (an ordinary client)
    // The fields are copied now, so the report keeps naming this match even if its retries last
    // into the next one.
    PeakPVPFormRequest request{
        AppConst::peakPVPUrl + kExceptionPath,
        {{"gameId", GetGameID()}, {"battleDetail", battleDetial}, {"exceptionMessage", v}},
        std::nullopt};
    StartPeakPVPRequest(std::move(request), PeakPVPLogAnswer{"上报异常结果:"});
}

void PeakPVPMgr::RequestPeakPVPTest(const std::string& json) {
    RW_PATCH_STATIC(PeakPVPMgr, RequestPeakPVPTest, json);
    BattleLinks::Boot().Close();
    // Uploads left from an earlier local run must go, or ExcuteReport would send them along with
    // this run's rounds.
    action.clear();
    // Set before the match starts, because RequestBattleResult chooses by it. From here on
    // OnPollAnswer also ignores a poll answer still under way.
    run_type = RunType::Local;
    // A refused snapshot starts nothing and, unlike in polling, is not followed by another try.
    if (OnGameTopPVP(json) && startMatch) startMatch();
}

void PeakPVPMgr::RequestPeakPVPTestLoop(const std::string& json) {
    RW_PATCH_STATIC(PeakPVPMgr, RequestPeakPVPTestLoop, json);
    BattleLinks::Boot().Close();
    action.clear();
    run_type = RunType::LocalLoop;
    // Kept so that the same snapshot can be fought again after the match ends.
    loop_json = json;
    if (OnGameTopPVP(json) && startMatch) startMatch();
}

void PeakPVPMgr::RequestPeakPVPTest2(const std::string& gameid) {
    RW_PATCH_STATIC(PeakPVPMgr, RequestPeakPVPTest2, gameid);
    // Only fetches the snapshot; the current mode stays in force until the answer arrives and
    // PeakPVPSnapshotAnswer passes it to RequestPeakPVPTest.
    PeakPVPFormRequest request{AppConst::peakPVPUrl + kSnapshotPath, {{"gameId", gameid}}, std::nullopt};
    StartPeakPVPRequest(std::move(request), PeakPVPSnapshotAnswer{});
}

engine::Coroutine PeakPVPMgr::WaitForComplete(std::function<void()> callback,
                                              std::function<bool()> all_complete) {
    RW_PATCH_STATIC(PeakPVPMgr, WaitForComplete, callback, all_complete);
    return PeakPVPWaitRoutine(std::move(callback), std::move(all_complete));
}
