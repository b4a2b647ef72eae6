function Tester.onInit ( )
	local h = test.object ( 1 )
	local tool = test.object ( 2 )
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
		-- A model under a namespace is listed and removed by its resource name, found by its script name.
		test.row ( object.getAIModelNameAt, { tool, 0 }, "Tools/Mover" ),
		test.row ( object.hasAIModel, { tool, "Mover" }, true ),
		test.row ( object.hasAIModel, { tool, "Tools/Mover" }, false ),
		test.row ( object.removeAIModel, { tool, "Mover" } ),
		test.row ( object.getAIModelCount, { tool }, 1 ),
		test.row ( object.removeAIModel, { tool, "Tools/Mover" } ),
		test.row ( object.getAIModelCount, { tool }, 0 ),
	}
	test.run ( rows )
	test.done ( )
end
