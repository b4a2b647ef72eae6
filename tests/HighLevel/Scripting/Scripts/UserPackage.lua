function Tester.onInit ( )
	local u = application.getCurrentUser ( )
	local first = test.object ( 1 )
	local second = test.object ( 2 )
	local h = test.handle ( 999 )
	local rows = {
		test.row ( user.isLocal, { u }, true ),
		test.row ( user.getID, { u }, tonumber ( test.value ( "id" ) ) ),
		test.row ( user.getSceneName, { u }, "" ),
		test.row ( user.getLocalSoundSourceRolloffFactor, { u }, 1 ),
		test.row ( user.getLocalSoundSourceReferenceDistance, { u }, 1 ),
		test.row ( user.getLocalSoundSourceObject, { u }, nil ),
		test.row ( user.setLocalSoundSourceRolloffFactor, { u, -3 } ),
		test.row ( user.getLocalSoundSourceRolloffFactor, { u }, 0 ),
		test.row ( user.setLocalSoundSourceReferenceDistance, { u, "2.5" } ),
		test.row ( user.getLocalSoundSourceReferenceDistance, { u }, 2.5 ),
		test.row ( user.setLocalSoundSourceObject, { u, first } ),
		test.row ( user.setLocalSoundSourceObject, { u, first } ),
		test.row ( user.getLocalSoundSourceObject, { u }, test.any ( "userdata" ) ),
		test.row ( user.setLocalSoundSourceObject, { u, h } ),
		test.row ( user.getLocalSoundSourceObject, { u }, nil ),
		test.row ( user.setLocalSoundSourceObject, { u, second } ),
		test.row ( user.getAIModelCount, { u }, 1 ),
		test.row ( user.getAIModelNameAt, { u, 0 }, "Tester" ),
		test.row ( user.getAIModelNameAt, { u, 0.9 }, "Tester" ),
		test.row ( user.getAIModelNameAt, { u, 1 }, "" ),
		test.row ( user.getAIModelNameAt, { u, -1 }, "" ),
		test.row ( user.hasAIModel, { u, "Tester" }, true ),
		test.row ( user.hasAIModel, { u, "tester" }, false ),
		test.row ( user.hasAIEventHandler, { u, "Tester", "onPing" }, true ),
		test.row ( user.hasAIEventHandler, { u, "Tester", "onNothing" }, false ),
		test.row ( user.getMainCamera, { u }, test.value ( "camera" ) == "yes" and test.any ( "userdata" ) or nil ),
		-- The test gave the user a main object; it shows while the user is local.
		test.row ( user.getMainObject, { u }, test.any ( "userdata" ) ),
		-- A handle that names no user.
		test.row ( user.getSceneName, { h }, "" ),
		test.row ( user.isLocal, { h }, false ),
		test.row ( user.getID, { h }, 0 ),
		test.row ( user.sendEvent, { h, "Tester", "onPing" } ),
		test.row ( user.postEvent, { h, 0, "Tester", "onPing" } ),
		test.row ( user.setLocalSoundSourceObject, { h, first } ),
		test.row ( user.getLocalSoundSourceObject, { h }, nil ),
		test.row ( user.setLocalSoundSourceRolloffFactor, { h, 2 } ),
		test.row ( user.getLocalSoundSourceRolloffFactor, { h }, 0 ),
		test.row ( user.setLocalSoundSourceReferenceDistance, { h, 2 } ),
		test.row ( user.getLocalSoundSourceReferenceDistance, { h }, 0 ),
		test.row ( user.getAIModelCount, { h }, 0 ),
		test.row ( user.getAIModelNameAt, { h, 0 }, "" ),
		test.row ( user.hasAIModel, { h, "Tester" }, false ),
		test.row ( user.hasAIEventHandler, { h, "Tester", "onPing" }, false ),
		test.row ( user.getMainCamera, { h }, nil ),
		test.row ( user.getMainObject, { h }, nil ),
	}
	test.run ( rows )
	user.sendEvent ( u, "Tester", "onPing", 1, "text", nil, { }, true, first )
	-- The delay comes before the model's name: the second event waits far beyond the test.
	user.postEvent ( u, 0, "Tester", "onPosted", "later", 3 )
	user.postEvent ( u, 1000, "Tester", "onPosted", "never", 0 )
end
