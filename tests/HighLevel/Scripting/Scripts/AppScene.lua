function Tester.onInit ( )
	local function preloading ( ) return application.getCurrentUserScenePreloadingStatus ( ) >= 0 end
	local rows = {
		test.row ( application.setCurrentUserScene, { "Level" }, true ),
		test.row ( application.getCurrentUserSceneName, { }, "Level" ),
		test.row ( application.getCurrentUserScene, { }, test.any ( "userdata" ) ),
		test.row ( application.getCurrentUserSceneTaggedObject, { "door" }, test.any ( "userdata" ) ),
		test.row ( application.getCurrentUserSceneTaggedObject, { "Door" }, nil ),
		-- The current scene again: true, and nothing logged.
		test.row ( application.setCurrentUserScene, { "Level" }, true ),
		test.row ( application.startCurrentUserScenePreloading, { "Level" }, true ),
		test.row ( application.getCurrentUserScenePreloadingStatus, { }, -1 ),
		-- Another scene preloads; asked again, it goes on (logged again); becoming current ends it.
		test.row ( application.startCurrentUserScenePreloading, { "Ground" }, true ),
		test.row ( application.startCurrentUserScenePreloading, { "Ground" }, true ),
		test.row ( preloading, { }, true ),
		test.row ( application.startCurrentUserScenePreloading, { "Nowhere" }, false ),
		test.row ( preloading, { }, true ),
		test.row ( application.setCurrentUserScene, { "Ground" }, true ),
		test.row ( application.getCurrentUserScenePreloadingStatus, { }, -1 ),
		-- A path is added to the game's scenes; there is no such file: no scene.
		test.row ( application.setCurrentUserScene, { "Levels/Missing" }, false ),
		test.row ( application.getCurrentUserScene, { }, nil ),
		test.row ( application.getCurrentUserSceneName, { }, "" ),
		test.row ( application.setCurrentUserScene, { "Nowhere" }, false ),
	}
	test.run ( rows )
	test.done ( )
end
