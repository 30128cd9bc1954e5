local function fail()
  error("script gave up")
end
fail()
