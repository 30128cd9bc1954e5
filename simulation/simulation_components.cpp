// The components of simulation/ by name, with the fields a scene or template sets on them: the
// simulator scene's loop, panel, panel holder, on-screen log and request component, the test run's
// repeat button, and the test and demo components developers put into their scenes.

#include "simulation/simulation_components.h"

#include "platform/core/transform.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "simulation/game_auto_ai_http_tool.h"
#include "simulation/game_auto_ai_script.h"
#include "simulation/game_auto_loop_script.h"
#include "simulation/game_autu_run.h"
#include "simulation/gizmos_tools.h"
#include "simulation/list_view_preview.h"
#include "simulation/streaming_demo.h"
#include "simulation/test_components.h"
#include "simulation/test_log.h"

namespace SimulationComponents {

// Ties class names to component types, and field names to the members that receive their values.
// Each block registers a type and then, where it has settable fields, lists them under the same
// name. All of it runs inside the initializer of one static, so a second call finds the work done.
void Register() {
    // The language runs this initializer once, even when several threads arrive together, and the
    // others wait for it to finish. If it threw, the next call would run it again from the top.
    static const bool once = [] {
        using engine::ComponentTypes;
        using engine::resource_detail::TemplateFields;
        // The simulator scene: its components find their controls by path when they wake; the
        // holder's two panels are set in the scene.
        ComponentTypes::Register<GameAutoLoopScript>("GameAutoLoopScript");
        // The text is the name that scene data uses and the member pointer is where the value
        // goes. Renaming the member alone leaves the text, and so the existing data, unchanged.
        TemplateFields<GameAutoLoopScript>("GameAutoLoopScript")
            .Bool("startRun", &GameAutoLoopScript::startRun);
        // Registered without a field list, so this function offers nothing on it for a template to
        // set.
        ComponentTypes::Register<GameAutoAIScript>("GameAutoAIScript");
        ComponentTypes::Register<GameAutoEnableScript>("GameAutoEnableScript");
        // The same name must be given here as in the registration above, since the text is the
        // only thing these two calls visibly share besides the type.
        TemplateFields<GameAutoEnableScript>("GameAutoEnableScript")
            .Object("gameAutoAiLog", &GameAutoEnableScript::gameAutoAiLog)
            .Object("gameAutoAiMain", &GameAutoEnableScript::gameAutoAiMain);
        // The class name is in lower case, and the registered text follows it exactly.
        ComponentTypes::Register<test_log>("test_log");
        ComponentTypes::Register<GameAutoAIHttpTool>("GameAutoAIHttpTool");

        // The test run's repeat button.
        ComponentTypes::Register<GameAutuRun>("GameAutuRun");
        // ComponentOf takes a member that refers to a component, where Bool, Int and Float take
        // plain values.
        TemplateFields<GameAutuRun>("GameAutuRun").ComponentOf("button", &GameAutuRun::button);

        // Debug drawing and curve tests.
        ComponentTypes::Register<LifeTimer>("LifeTimer");
        // The setter has to suit the type of the member: a number with a fraction goes through
        // Float, a whole one through Int.
        TemplateFields<LifeTimer>("LifeTimer").Float("lifeTime", &LifeTimer::lifeTime);
        using Bullet = ThreeBezierCurveBulletTest;
        // Bullet is only a short local alias; the registered text is the full class name, which is
        // what scenes have to use.
        ComponentTypes::Register<Bullet>("ThreeBezierCurveBulletTest");
        // The spelling "nultiple" matches the member and is part of the data format: changing the
        // text here would break the match with data that uses it.
        TemplateFields<Bullet>("ThreeBezierCurveBulletTest")
            .Int("nultiple", &Bullet::nultiple)
            .Float("speed", &Bullet::speed)
            .Float("acceleration", &Bullet::acceleration)
            .Float("ctrl1DistanceFactor", &Bullet::ctrl1DistanceFactor)
            .Float("ctrl1DistanceH", &Bullet::ctrl1DistanceH)
            .Float("ctrl2DistanceFactor", &Bullet::ctrl2DistanceFactor)
            .Float("ctrl2DistanceH", &Bullet::ctrl2DistanceH)
            .Float("rotationZAngle", &Bullet::rotationZAngle)
            .ComponentOf("target", &Bullet::target)
            .ComponentOf("firePoint", &Bullet::firePoint)
            .ComponentOf("middlePoint1Transform", &Bullet::middlePoint1Transform)
            .ComponentOf("middlePoint2Transform", &Bullet::middlePoint2Transform);
        ComponentTypes::Register<ThreeBezierCurveTest>("ThreeBezierCurveTest");
        // "start", "end" and the two control points are references to components, so the curve's
        // points come from the scene and not from numbers.
        TemplateFields<ThreeBezierCurveTest>("ThreeBezierCurveTest")
            .Int("nultiple", &ThreeBezierCurveTest::nultiple)
            .ComponentOf("start", &ThreeBezierCurveTest::start)
            .ComponentOf("end", &ThreeBezierCurveTest::end)
            .ComponentOf("ctrl1", &ThreeBezierCurveTest::ctrl1)
            .ComponentOf("ctrl2", &ThreeBezierCurveTest::ctrl2);

        // Test and demo components.
        ComponentTypes::Register<FramesPerSecond>("FramesPerSecond");
        // The two fields differ in kind: the interval is read as a Float and the frame rate as an
        // Int.
        TemplateFields<FramesPerSecond>("FramesPerSecond")
            .Float("updateShowDeltaTime", &FramesPerSecond::updateShowDeltaTime)
            .Int("frameRate", &FramesPerSecond::frameRate);
        ComponentTypes::Register<DestroySelfTest>("DestroySelfTest");
        // "clseTime" is the spelling that data has to use, as it is for the member.
        TemplateFields<DestroySelfTest>("DestroySelfTest").Float("clseTime", &DestroySelfTest::clseTime);
        ComponentTypes::Register<DragMoveTarget>("DragMoveTarget");
        ComponentTypes::Register<TestScript>("TestScript");
        ComponentTypes::Register<TestExSprite>("TestExSprite");
        // Mixes three kinds of setter: an object, two component references and a count. Each one
        // returns the builder, which is what lets the calls be chained.
        TemplateFields<TestExSprite>("TestExSprite")
            .Object("resObj", &TestExSprite::resObj)
            .ComponentOf("parent", &TestExSprite::parent)
            .ComponentOf("countTxt", &TestExSprite::countTxt)
            .Int("needCount", &TestExSprite::needCount);
        ComponentTypes::Register<TestNightEffect>("TestNightEffect");
        // The two colours need ColorField, apart from the light reference and its intensity.
        TemplateFields<TestNightEffect>("TestNightEffect")
            .ComponentOf("mainLight", &TestNightEffect::mainLight)
            .Float("intensity", &TestNightEffect::intensity)
            .ColorField("originNightColor", &TestNightEffect::originNightColor)
            .ColorField("nightColor", &TestNightEffect::nightColor);
        ComponentTypes::Register<TestAnyGameObjectDisplay>("TestAnyGameObjectDisplay");
        ComponentTypes::Register<DebugUILine>("DebugUILine");
        ComponentTypes::Register<ListViewPreview>("ListViewPreview");
        TemplateFields<ListViewPreview>("ListViewPreview").Int("mCount", &ListViewPreview::mCount);
        ComponentTypes::Register<TestResManager>("TestResManager");
        ComponentTypes::Register<Example>("Example");
        // "asyn" and "desc" are likewise the exact names in the data; desc is read as Text.
        TemplateFields<Example>("Example")
            .Bool("asyn", &Example::asyn)
            .ComponentOf("detector", &Example::detector)
            .Text("desc", &Example::desc);
        ComponentTypes::Register<PlayerController>("PlayerController");
        TemplateFields<PlayerController>("PlayerController").ComponentOf("camera", &PlayerController::camera);
        // The value itself means nothing; the static needs one to be initialized, and the cast
        // below keeps the compiler from warning that it is unused.
        return true;
    }();
    (void)once;
}

}  // namespace SimulationComponents
