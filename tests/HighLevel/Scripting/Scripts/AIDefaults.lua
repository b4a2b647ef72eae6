function Tester.onInit ( )
	-- Every record of `ai`, with absent arguments or a handle that names nothing, in the user's AI.
	local nowhere = test.handle ( 100000 )
	local rows = {
		test.row ( ai.set, { }, nil ),
		test.row ( ai.setBaseVariable, { "missing", 1 }, nil ),
		test.row ( ai.set, { nowhere }, nil ),
		test.row ( ai.getLinkedObject, { }, nil ),
		test.row ( ai.getLinkedUser, { }, test.any ( "userdata" ) ),
		test.row ( ai.changeState, { } ),
		test.row ( ai.sendStateChange, { nowhere } ),
		test.row ( ai.postStateChange, { } ),
		test.row ( ai.sendEvent, { } ),
		test.row ( ai.postEvent, { } ),
		test.row ( ai.callNativePluginFunction, { } ),
		test.row ( ai.callNativePluginFunction, { -1, nowhere } ),
	}
	test.run ( rows )
	test.done ( )
end
