#include "platform/physics/nav_mesh_agent.h"

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_heading.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_set_version.h"

namespace engine {
namespace {

// A remaining allowance this short counts as arrived, so rounding never leaves an agent creeping.
constexpr float kArrived = 1e-4f;

// Steps the running player's agents in the order they were enabled.
class NavMeshAgentDriver final : public PlayerService {
public:
    void Add(NavMeshAgent* agent) { m_agents.emplace_back(agent); }
    void Remove(const NavMeshAgent* agent) {
        for (Ref<NavMeshAgent>& listed : m_agents)
            if (listed.Get() == agent) listed.Reset();
    }

    void AfterUpdate() override {
        const float dt = Time::DeltaTime();
        // Agents enabled during the pass wait for the next frame.
        for (std::size_t i = 0, n = m_agents.size(); i < n; ++i)
            if (NavMeshAgent* agent = m_agents[i].Get()) agent->Step(dt);
        std::erase_if(m_agents, [](const Ref<NavMeshAgent>& a) { return !a; });
    }

private:
    std::vector<Ref<NavMeshAgent>> m_agents;
};

// Whether two points are the same to the bit.
bool NavSameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      m_destination(other.m_destination),
      m_speed(other.m_speed),
      m_angularSpeed(other.m_angularSpeed),
      m_acceleration(other.m_acceleration),
      m_radius(other.m_radius),
      m_avoidancePriority(other.m_avoidancePriority),
      m_height(other.m_height),
      m_stoppingDistance(other.m_stoppingDistance),
      m_areaMask(other.m_areaMask),
      m_isStopped(other.m_isStopped) {}

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(Vector3 target) {
    m_destination = target;
    const Vector3 from = GetTransform()->Position();
    const std::uint64_t meshes = NavMeshSetVersion();
    // The same question again (every value's bits, over the same meshes): the path it planned is
    // still the one it keeps, walked again from its first corner. A unit that stands while its
    // target stands asks so every frame.
    if (m_asked.asked && NavSameBits(m_asked.from, from) && NavSameBits(m_asked.to, target) &&
        m_asked.areaMask == m_areaMask && m_asked.meshes == meshes) {
        if (!m_hasPath) return false;
        m_next = 1;
        return true;
    }
    m_asked = PathQuestion{from, target, m_areaMask, meshes, true};
    NavMeshPath path;
    path.corners = std::move(m_corners);  // the last path's buffer takes the new one
    const bool found = NavMesh::CalculatePath(from, target, m_areaMask, path);
    m_corners = std::move(path.corners);
    if (!found) {
        m_corners.clear();
        m_next = 0;
        m_hasPath = false;
        m_pathComplete = false;
        return false;
    }
    m_next = 1;  // the first corner is where the agent stands
    m_hasPath = true;
    m_pathComplete = path.complete;
    return true;
}

void NavMeshAgent::SetIsStopped(bool v) {
    m_isStopped = v;
    if (v) Halt();
}

std::vector<Vector3> NavMeshAgent::RemainingCorners() const {
    if (!m_hasPath || m_next >= m_corners.size()) return {};
    return {m_corners.begin() + static_cast<std::ptrdiff_t>(m_next), m_corners.end()};
}

float NavMeshAgent::RemainingDistance() const {
    if (!m_hasPath || m_next >= m_corners.size()) return 0.0f;
    float sum = Vector3::Distance(GetTransform()->Position(), m_corners[m_next]);
    for (std::size_t i = m_next + 1; i < m_corners.size(); ++i)
        sum += Vector3::Distance(m_corners[i - 1], m_corners[i]);
    return sum;
}

bool NavMeshAgent::AtStoppingDistance() const {
    return m_hasPath && !(RemainingDistance() - m_stoppingDistance > kArrived);
}

void NavMeshAgent::ResetPath() {
    m_asked.asked = false;
    m_corners.clear();
    m_next = 0;
    m_hasPath = false;
    m_pathComplete = false;
    Halt();
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, NavMesh::kPathEndDistance, m_areaMask)) return false;
    GetTransform()->SetPosition(hit.position);
    ResetPath();
    return true;
}

void NavMeshAgent::Halt() {
    m_currentSpeed = 0.0f;
    m_velocity = Vector3::Zero();
}

void NavMeshAgent::Step(float dt) {
    if (!IsActiveAndEnabled() || !(dt > 0.0f)) return;
    Transform* t = GetTransform();
    const Vector3 start = t->Position();
    // RemainingDistance(), its first leg kept: the walk's first step measures the same leg (the
    // same differences negated, the same squares), so it takes that length as it is.
    float firstLeg = 0.0f;
    float remaining = 0.0f;
    if (m_hasPath && m_next < m_corners.size()) {
        firstLeg = Vector3::Distance(start, m_corners[m_next]);
        remaining = firstLeg;
        for (std::size_t i = m_next + 1; i < m_corners.size(); ++i)
            remaining += Vector3::Distance(m_corners[i - 1], m_corners[i]);
    }
    const float allowance = remaining - m_stoppingDistance;
    if (m_isStopped || !m_hasPath || !(allowance > kArrived)) {
        Halt();
        return;
    }
    m_currentSpeed =
        Mathf::MoveTowards(m_currentSpeed, std::max(0.0f, m_speed), std::max(0.0f, m_acceleration) * dt);
    // Read while the world pose is worked out: a move leaves the rotation as it is, and reading it
    // after the move would work the whole pose out again.
    const Quaternion rotation = t->Rotation();
    Vector3 at = start;
    float travel = std::min(m_currentSpeed * dt, allowance);
    bool first = true;
    while (travel > 0.0f && m_next < m_corners.size()) {
        const Vector3 to = m_corners[m_next] - at;
        const float length = first ? firstLeg : to.Magnitude();
        first = false;
        if (length <= travel) {
            at = m_corners[m_next++];
            travel -= length;
        } else {
            at = at + to * (travel / length);
            travel = 0.0f;
        }
    }
    t->SetPosition(at);
    const Vector3 moved = at - start;
    m_velocity = moved / dt;

    // Turn about y toward the motion, by at most the angular speed.
    if (moved.x == 0.0f && moved.z == 0.0f) return;
    const float facing = NavFacing(rotation);
    const float heading = NavHeading(moved.x, moved.z);
    const float maxTurn = std::max(0.0f, m_angularSpeed) * dt;
    const float turn =
        Mathf::Clamp(Mathf::DeltaAngle(facing * Mathf::Rad2Deg, heading * Mathf::Rad2Deg), -maxTurn, maxTurn);
    if (turn != 0.0f) t->SetRotation(Quaternion::AngleAxis(turn, Vector3::Up()) * rotation);
}

void NavMeshAgent::SyncLifecycle() {
    const bool active = IsActiveAndEnabled() && !IsMarkedForDestroy();
    if (active == m_stepped) return;
    Player* player = Player::Current();
    if (active) {
        if (!player) return;
        player->GetService<NavMeshAgentDriver>().Add(this);
    } else {
        if (player)
            if (auto* driver = player->FindService<NavMeshAgentDriver>()) driver->Remove(this);
        Halt();
    }
    m_stepped = active;
}

}  // namespace engine
