/* An empty class under a tests directory, derived directly from engine::MonoBehaviour. */
class Double : public engine::MonoBehaviour {};
