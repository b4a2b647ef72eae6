function Tester.onInit ( )
	local h = test.object ( 1 )
	local rows = {
		test.row ( object.hasController, { h, object.kControllerTypeAI }, false ),
		test.row ( object.addAIModel, { h, "Tester" }, true ),
		test.row ( object.addAIModel, { h, "Tester" }, true ),
		test.row ( object.getAIModelCount, { h }, 1 ),
		test.row ( object.hasController, { h, object.kControllerTypeAI }, true ),
		test.row ( object.hasController, { h, object.kControllerTypeAny }, true ),
		test.row ( object.getAIModelNameAt, { h, 0 }, "Tester" ),
		test.row ( object.getAIModelNameAt, { h, -1 }, "" ),
		test.row ( object.getAIModelNameAt, { h, 1 }, "" ),
		test.row ( object.hasAIModel, { h, "Tester" }, true ),
		test.row ( object.hasAIModel, { h, "Other" }, false ),
		test.row ( object.hasAIEventHandler, { h, "Tester", "onInit" }, true ),
		test.row ( object.hasAIEventHandler, { h, "Tester", "onMissing" }, false ),
		test.row ( object.getAIVariable, { h, "Tester", "nValue" }, 0 ),
		test.row ( object.getAIVariable, { h, "Tester", "missing" }, nil ),
		test.row ( object.getAIState, { h, "Tester" }, "" ),
		test.row ( object.addAIModel, { h, "Missing" }, false ),
		test.row ( object.removeAIModel, { h, "Tester" } ),
		test.row ( object.getAIModelCount, { h }, 0 ),
	}
	test.run ( rows )
	test.done ( )
end
